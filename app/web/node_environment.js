// paradrop-node's environment is node's own: the data folder follows HOME and XDG_DATA_HOME as
// the desktop game's does, rather than the made-up environment a page gets.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
