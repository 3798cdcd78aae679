/*
 * Stands in as the installed message seam while a test runs, recording each box in shown_ and
 * answering from the queued answers_, with an optional hook that runs while the box is up. The
 * constructor installs it and keeps what install returned, and the destructor puts that back, so
 * nested instances must end in reverse order.
 */
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* buttonName(MessageButton button)
{
    // Indexed by the enum's integer value, so this order must match the declaration order of
    // MessageButton.
    static const char* const names[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore"};
    return names[static_cast<int>(button)];
}

} // namespace

ScriptedMessages::ScriptedMessages() : previous_(MessageSeam::install(this)) {}

ScriptedMessages::~ScriptedMessages()
{
    MessageSeam::install(previous_);
}

std::vector<QString> ScriptedMessages::texts() const
{
    std::vector<QString> result;
    for (const auto& request : shown_)
        result.push_back(request.text);
    return result;
}

MessageButton ScriptedMessages::present(const MessageRequest& request)
{
    shown_.push_back(request);
    if (whileShown_)
        whileShown_(request);
    // With nothing queued, the box gets its first button, or Ok when it offers none.
    if (answers_.empty())
        return request.buttons.empty() ? MessageButton::Ok : request.buttons.front();
    const MessageButton answer = answers_.front();
    answers_.pop_front();
    // A scripted answer the box does not offer is a non-fatal failure, and it is still returned so
    // the code under test carries on.
    if (std::find(request.buttons.begin(), request.buttons.end(), answer) == request.buttons.end())
        ADD_FAILURE() << "Scripted answer " << buttonName(answer) << " is not a button of the box \""
                      << request.text.toStdString() << "\"";
    return answer;
}

// gtest uses this to print MessageRequest values in its failure messages; kinds and icons are
// indexed by enum value, as in buttonName.
void PrintTo(const MessageRequest& request, std::ostream* out)
{
    static const char* const kinds[] = {"Dialog", "Plain", "System"};
    static const char* const icons[] = {"None", "Information", "Warning", "Error", "Question"};
    *out << "{" << kinds[static_cast<int>(request.kind)] << ", \"" << request.caption.toStdString() << "\", \""
         << request.text.toStdString() << "\", " << icons[static_cast<int>(request.icon)] << ", [";
    for (size_t i = 0; i < request.buttons.size(); ++i)
        *out << (i ? " " : "") << buttonName(request.buttons[i]);
    *out << "]}";
}
