#include "window/SetupReader.h"

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace velmora {

struct SetupReader::Mailbox {
    std::mutex mutex;
    SetupReader* reader = nullptr;  // null once the reader is gone
};

namespace {

// One file read, whatever it throws: nothing may escape a thread.
SetupReader::Loaded ReadOnce(const SetupReader::Read& read, const QString& path) {
    try {
        return read(path);
    } catch (const std::exception& failed) {
        return SetupError{path.toStdString(), 0, std::string("cannot be read (") + failed.what() + ")"};
    }
}

}  // namespace

SetupReader::SetupReader(QObject* parent, Answer answer, Read read)
    : QObject(parent), answer_(std::move(answer)), read_(std::move(read)), mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->reader = this;
}

SetupReader::~SetupReader() {
    // Taken under the lock, so that no read posts to a reader being destroyed;
    // answers already posted go with this object.
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->reader = nullptr;
}

void SetupReader::Ask(const QString& path) {
    const std::uint64_t number = ++asked_;
    auto job = [mailbox = mailbox_, read = read_, path, number] {
        Loaded loaded = ReadOnce(read, path);
        const std::lock_guard lock(mailbox->mutex);
        if (SetupReader* reader = mailbox->reader) {
            QMetaObject::invokeMethod(
                reader, [reader, path, number, loaded = std::move(loaded)] { reader->Delivered(number, path, loaded); },
                Qt::QueuedConnection);
        }
    };
    try {
        std::thread(job).detach();
    } catch (const std::system_error&) {
        job();  // no thread to be had: read here, answered all the same
    }
}

void SetupReader::Delivered(std::uint64_t number, const QString& path, const Loaded& loaded) {
    if (number < asked_) {
        return;  // overtaken by a newer request, which answers
    }
    answered_ = number;
    answer_(path, loaded);
}

}  // namespace velmora
