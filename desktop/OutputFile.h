#pragma once

#include <QString>

#include <memory>
#include <string_view>

class QFileDevice;
class QSaveFile;

namespace velmora {

// Why nothing is written to `path`: it names (or links to) a named pipe, a
// device or a socket, as "it is a named pipe, not a file". Opening a pipe
// that no program reads would wait for ever, and a device is no place for
// a picture or a setup. Empty for a file, a path where none is yet, a
// folder (refused when written) and standard output ("-").
QString NotAFile(const QString& path);

// A file velmora-render writes, or standard output for "-". An ordinary file
// is written beside itself and takes the old one's place only once every
// byte is written, so a failure (a full disk, a size limit) leaves the old
// file as it was and no partial one. A named pipe, a device or a socket is
// refused (NotAFile); standard output, whatever it is, is written directly.
class OutputFile {
public:
    explicit OutputFile(QString path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with Error() set, when it cannot be opened for writing.
    bool Open();
    // Writes all of the bytes, taking up after a write that came up short;
    // false, with Error() set, when the rest cannot be written. After a
    // failure it writes nothing more.
    bool Write(std::string_view bytes);
    // Ends the writing: true when every byte has reached the file. False,
    // with Error() set, when any write failed; the old file then stays.
    bool Finish();
    // The system's reason, such as "No space left on device".
    const QString& Error() const { return error_; }
    const QString& Path() const { return path_; }
    bool IsStandardOutput() const;

private:
    QString path_;
    std::unique_ptr<QFileDevice> file_;
    QSaveFile* replacing_ = nullptr;  // file_, when it is written beside the old file
    QString error_;
    bool failed_ = false;
};

}  // namespace velmora
