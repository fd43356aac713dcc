// paradrop-node: the browser build's game in node, with no front end: the same command line as
// the desktop's `paradrop` less the window's options, every run headless. It plays the same
// game, seed for seed, as the desktop's headless runs, which is how the browser build is checked.

#include "app/launch.hpp"

int main(int argc, char** argv) {
  return app::launch(argc, argv);
}
