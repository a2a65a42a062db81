#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include "text/Setup.h"

namespace velmora {

// Reads setup files away from the window's thread: even a file of a few KB
// can keep `open` or `read` waiting for seconds on a network mount whose
// server is slow or gone, and the window must go on drawing meanwhile. Each
// file is read on a thread of its own; only the newest request is answered,
// on the thread that asked. Destroying the reader waits for no read: one
// still running finishes alone and its answer is dropped. When the system
// refuses a thread, the file is read where it is asked for.
class SetupReader final : public QObject {
public:
    using Loaded = std::variant<Setup, SetupError>;
    using Read = std::function<Loaded(const QString& path)>;
    using Answer = std::function<void(const QString& path, const Loaded& loaded)>;

    // `read` reads one file (LoadSetup; tests hand a slow one in).
    SetupReader(QObject* parent, Answer answer, Read read);
    ~SetupReader() override;
    SetupReader(const SetupReader&) = delete;
    SetupReader& operator=(const SetupReader&) = delete;

    void Ask(const QString& path);
    // Whether a request is still unanswered.
    bool Reading() const { return answered_ != asked_; }

private:
    // Where a finished read hands its answer: the reader while it lives.
    struct Mailbox;

    void Delivered(std::uint64_t number, const QString& path, const Loaded& loaded);

    Answer answer_;
    Read read_;
    std::shared_ptr<Mailbox> mailbox_;
    std::uint64_t asked_ = 0;     // the newest request's number
    std::uint64_t answered_ = 0;  // the last one answered or overtaken
};

}  // namespace velmora
