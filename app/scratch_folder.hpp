#pragma once
// A folder of the tools' own under the system's temporary folder, removed with everything in it
// when it goes. Its path is empty when none could be made.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace app {

class ScratchFolder {
 public:
  // `prefix` starts the folder's name ("paradrop-prefs-"); six random characters end it.
  explicit ScratchFolder(std::string_view prefix) {
    std::error_code error;
    std::string name =
        (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "XXXXXX")).string();
    if (!error && ::mkdtemp(name.data()) != nullptr)
      path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty())
      std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
