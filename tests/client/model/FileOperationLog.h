// The file operations the program's code makes while a log is kept. The suite links open (by
// each of its names: open64, __open_2, __open64_2), write, fsync, close and rename through
// wrappers (-Wl,--wrap) that note each call and then make it.
#pragma once

#include <string>
#include <vector>

struct FileOperation {
    std::string call;  // "open", "write", "fsync", "close", "rename"
    std::string path;  // open: the path; rename: from
    std::string to;    // rename: to
    int fd = -1;       // open: the answer; write, fsync, close: the descriptor
    int flags = 0;     // open
    long result = 0;   // the call's answer
};

// One log at a time; the calls of every thread are noted.
class FileOperationLog {
public:
    FileOperationLog();
    ~FileOperationLog();
    FileOperationLog(const FileOperationLog&) = delete;
    FileOperationLog& operator=(const FileOperationLog&) = delete;

    std::vector<FileOperation> Operations() const;
};
