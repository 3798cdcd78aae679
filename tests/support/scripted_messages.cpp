#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <algorithm>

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

MsgDlgBtn ScriptedMessages::present(const MessageRequest& request)
{
    shown_.push_back(request);
    if (whileShown_)
        whileShown_(request);
    if (answers_.empty())
        return request.buttons.empty() ? mbOK : request.buttons.front();
    const MsgDlgBtn answer = answers_.front();
    answers_.pop_front();
    if (std::find(request.buttons.begin(), request.buttons.end(), answer) == request.buttons.end())
        ADD_FAILURE() << "Scripted answer " << answer << " is not a button of the box \"" << request.text.toStdString()
                      << "\"";
    return answer;
}

void PrintTo(const MessageRequest& request, std::ostream* out)
{
    static const char* const kinds[] = {"Dialog", "Plain", "System"};
    static const char* const icons[] = {"None", "Information", "Warning", "Error", "Question"};
    static const char* const buttons[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore"};
    *out << "{" << kinds[static_cast<int>(request.kind)] << ", \"" << request.caption.toStdString() << "\", \""
         << request.text.toStdString() << "\", " << icons[static_cast<int>(request.icon)] << ", [";
    for (size_t i = 0; i < request.buttons.size(); ++i)
        *out << (i ? " " : "") << buttons[request.buttons[i]];
    *out << "]}";
}
