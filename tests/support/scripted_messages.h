#pragma once
#include "platform/ui/message_box.h"

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

// Stands in for every message box while it lives: records each box (kind, caption, text, icon,
// buttons) and answers from a script; without a scripted answer, the first button (OK for an
// OK box, Yes for Yes/No, OK for OK/Cancel).
class ScriptedMessages : public MessageSeam {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // The answers to the next boxes, in order; an answer the box does not offer fails the test.
    void answer(MessageButton button) { answers_.push_back(button); }
    // Runs while a box is "up", before it is answered (a real box runs a modal loop then).
    void whileShown(std::function<void(const MessageRequest&)> action) { whileShown_ = std::move(action); }

    const std::vector<MessageRequest>& shown() const { return shown_; }
    std::vector<QString> texts() const;
    void clear() { shown_.clear(); }

    MessageButton present(const MessageRequest& request) override;

private:
    MessageSeam* previous_;
    std::vector<MessageRequest> shown_;
    std::deque<MessageButton> answers_;
    std::function<void(const MessageRequest&)> whileShown_;
};

// Readable test output for recorded boxes.
void PrintTo(const MessageRequest& request, std::ostream* out);
