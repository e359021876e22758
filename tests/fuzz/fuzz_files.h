// What the fuzz targets of the game folder's readers share: a folder of their own, current
// while an input runs as the game folder is for the game, each input written there as the
// file the reader opens, and a check that stops the run with a message when it fails.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

namespace FuzzFiles {

// The run's folder, removed when the run ends normally; a finding leaves it for a look.
inline std::string& Folder() {
    static std::string folder;
    return folder;
}

// The folder the run was started in, where libFuzzer's own paths lead from.
inline int& StartFolder() {
    static int fd = -1;
    return fd;
}

// Stops the run as a finding: libFuzzer keeps the input that got here. The message goes
// where the sanitizers report, which stays open when the target's standard error is closed.
[[noreturn]] inline void Fail(const char* what) {
    __sanitizer_report_error_summary((std::string("fuzz check failed: ") + what).c_str());
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

// A failing input is written while the target's folder is current, so libFuzzer's artifact
// paths are made absolute (the default prefix is none: the current folder).
inline void AnchorArtifactPaths(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::string here = std::filesystem::current_path().string() + "/";
    bool prefixed = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            const size_t length = std::strlen(flag);
            if (arg.compare(0, length, flag) == 0) {
                prefixed = true;
                if (arg.size() == length || arg[length] != '/') {
                    arg.insert(length, here);
                }
            }
        }
        args.push_back(arg);
    }
    if (!prefixed) {
        args.push_back("-artifact_prefix=" + here);
    }
    for (std::string& arg : args) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
}

// Makes a fresh folder under $TMPDIR (else /tmp) with the given subfolders, for the run's
// LLVMFuzzerInitialize. A target without its folder would test nothing: failing here stops
// the run.
inline void Start(int* argc, char*** argv, const char* tag,
                  std::initializer_list<const char*> subfolders) {
    AnchorArtifactPaths(argc, argv);
    StartFolder() = open(".", O_RDONLY | O_DIRECTORY);
    Check(StartFolder() >= 0, "the folder the run started in cannot be opened");
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/zc-fuzz-" + tag + "-XXXXXX";
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    Check(mkdtemp(text.data()) != nullptr, "the fuzz folder cannot be made");
    Folder() = text.data();
    std::error_code error;
    for (const char* sub : subfolders) {
        std::filesystem::create_directories(Folder() + "/" + sub, error);
        Check(!error, "a subfolder of the fuzz folder cannot be made");
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    });
}

// The folder is current for as long as one input runs; libFuzzer reads and writes its
// corpus between inputs, by the paths it was given.
class InFolder {
  public:
    InFolder() { Check(chdir(Folder().c_str()) == 0, "the fuzz folder cannot be entered"); }
    ~InFolder() { Check(fchdir(StartFolder()) == 0, "the run's folder cannot be entered again"); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
};

// The input as the whole file at path (relative to the folder).
inline void Write(const char* path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path, "wb");
    Check(file != nullptr, "an input file cannot be created");
    Check(size == 0 || std::fwrite(data, 1, size, file) == size, "an input cannot be written");
    Check(std::fclose(file) == 0, "an input cannot be written");
}

} // namespace FuzzFiles
