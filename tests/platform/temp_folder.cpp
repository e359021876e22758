#include "temp_folder.h"

#include <ftw.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "luna_test.h"

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    return 0;
}

} // namespace

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zc-platform-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) {
        path_ = buffer.data();
    }
    LunaTest::SetExeDirectory(path_.c_str());
}

TempFolder::~TempFolder() {
    if (!path_.empty()) {
        nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

bool TempFolder::Write(const std::string& rel, const std::string& contents) const {
    std::ofstream out(File(rel), std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out);
}

std::string TempFolder::Read(const std::string& rel) const {
    std::ifstream in(File(rel), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
