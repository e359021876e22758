// Luna's log: one text file beside the executable, appended to and flushed at every line.
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "app_frame.h"

namespace {

std::mutex g_logLock; // the sound thread may log too
std::string g_logPath;
FILE* g_logFile = nullptr;
bool g_logStarted = false; // the instance lock is ours: the file may be replaced
bool g_logFailed = false;  // a folder we cannot write to: run on without a log
std::string g_pending;     // lines written before the start

// Deletes the old file, then writes what came before the start.
void BeginFile() {
    if (g_logPath.empty()) {
        return;
    }
    std::remove(g_logPath.c_str());
    g_logFile = std::fopen(g_logPath.c_str(), "ab");
    if (g_logFile == nullptr) {
        g_logFailed = true;
        g_pending.clear();
        return;
    }
    std::fputs(g_pending.c_str(), g_logFile);
    std::fflush(g_logFile);
    g_pending.clear();
}

void CloseFile() {
    if (g_logFile != nullptr) {
        std::fclose(g_logFile);
        g_logFile = nullptr;
    }
}

} // namespace

void LunaLogSetFile(const char* fileName) {
    std::lock_guard<std::mutex> lock(g_logLock);
    CloseFile();
    g_logFailed = false;
    g_logPath.clear();
    if (fileName != nullptr && *fileName != '\0') {
        g_logPath = fileName;
        if (g_logPath[0] != '/') {
            g_logPath = std::string(Luna::GetExeDirectory()) + "/" + g_logPath;
        }
    }
    if (g_logStarted) {
        BeginFile();
    }
}

void LunaLogStart() {
    std::lock_guard<std::mutex> lock(g_logLock);
    if (!g_logStarted) {
        g_logStarted = true;
        BeginFile();
    }
}

void LunaLogClose() {
    std::lock_guard<std::mutex> lock(g_logLock);
    CloseFile();
    g_logStarted = false;
    g_logFailed = false;
    g_pending.clear();
}

void LunaLogForget() {
    LunaLogClose();
    std::lock_guard<std::mutex> lock(g_logLock);
    g_logPath.clear();
}

const std::string& LunaLogPath() {
    return g_logPath;
}

// Deleting the old file waits for the instance lock, so that a refused second instance
// leaves the running one's log alone.
void Luna::SetLogFile(const char* fileName) {
    LunaLogSetFile(fileName);
}

// printf-style into the log, flushed at once.
void Luna::Log(const char* format, ...) {
    std::lock_guard<std::mutex> lock(g_logLock);
    if (g_logPath.empty() || g_logFailed || format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    if (g_logStarted && g_logFile != nullptr) {
        std::vfprintf(g_logFile, format, args);
        std::fflush(g_logFile);
    } else if (!g_logStarted) {
        char line[1024];
        std::vsnprintf(line, sizeof(line), format, args);
        g_pending += line;
    }
    va_end(args);
}
