// A fresh temporary folder for one platform test, used as the game folder of the next run
// on a platform and a fake game as the process started them; removed with its contents at
// the end. (The platform suite cannot use the game harness: it links the platform alone.)
#pragma once

#include <string>

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& rel) const { return path_ + "/" + rel; }
    bool Write(const std::string& rel, const std::string& contents) const;
    std::string Read(const std::string& rel) const;

  private:
    std::string path_;
};
