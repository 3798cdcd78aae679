/*
 * Turns message requests into modal boxes through one replaceable seam. messageDlg, showMessage
 * and systemMessageRequest each build a MessageRequest of kind, caption, text, icon and buttons,
 * and MessageSeam::show hands it to the installed seam, or to the file-level RealMessages when
 * none is installed. RealMessages maps the request onto a QMessageBox, runs it and maps the
 * clicked button back. The installed pointer is shared state that install swaps and returns, so a
 * caller can put the previous seam back afterwards.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace {

QMessageBox::StandardButton standardButton(MessageButton button)
{
    switch (button) {
    case MessageButton::Yes: return QMessageBox::Yes;
    case MessageButton::No: return QMessageBox::No;
    case MessageButton::Ok: return QMessageBox::Ok;
    case MessageButton::Cancel: return QMessageBox::Cancel;
    case MessageButton::Abort: return QMessageBox::Abort;
    case MessageButton::Retry: return QMessageBox::Retry;
    case MessageButton::Ignore: return QMessageBox::Ignore;
    }
    // Reached only for a value outside the listed enumerators, which then maps to Ok.
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

bool has(const std::vector<MessageButton>& buttons, MessageButton button)
{
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// What Esc or closing the box means: Cancel, else No, else the only button.
MessageButton escapeAnswer(const std::vector<MessageButton>& buttons)
{
    if (has(buttons, MessageButton::Cancel))
        return MessageButton::Cancel;
    if (has(buttons, MessageButton::No))
        return MessageButton::No;
    // Example: {Yes, No} gives No; {Abort, Retry, Ignore} gives Abort, the first; an empty list
    // gives Ok.
    return buttons.empty() ? MessageButton::Ok : buttons.front();
}

class RealMessages : public MessageSeam {
public:
    MessageButton present(const MessageRequest& request) override
    {
        QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        // A box must never be what keeps the program running or ends it when it closes.
        box.setAttribute(Qt::WA_QuitOnClose, false);
        for (MessageButton button : request.buttons)
            box.addButton(standardButton(button));
        const MessageButton escape = escapeAnswer(request.buttons);
        // Qt's escape button is set only when there is a real choice and the answer is Cancel or
        // No; with {Ok} alone or with {Abort, Retry, Ignore} none is set, and the fallback after
        // exec supplies the answer.
        if (request.buttons.size() > 1 && (escape == MessageButton::Cancel || escape == MessageButton::No))
            box.setEscapeButton(standardButton(escape));
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        // The clicked QAbstractButton is matched back to the request's button by asking the box
        // for each standard button in turn; a box closed without a click leaves clicked null, so
        // the loop finds nothing and escape is returned.
        for (MessageButton button : request.buttons)
            if (clicked && box.button(standardButton(button)) == clicked)
                return button;
        return escape;
    }
};

RealMessages realMessages;
MessageSeam* installed = nullptr;

std::vector<MessageButton> inShownOrder(std::initializer_list<MessageButton> buttons)
{
    std::vector<MessageButton> ordered;
    // Walking the fixed order rather than the caller's list both sorts and drops duplicates:
    // {Cancel, Yes, Cancel} becomes {Yes, Cancel}.
    for (MessageButton button : {MessageButton::Yes, MessageButton::No, MessageButton::Ok, MessageButton::Cancel,
                                 MessageButton::Abort, MessageButton::Retry, MessageButton::Ignore})
        if (std::find(buttons.begin(), buttons.end(), button) != buttons.end())
            ordered.push_back(button);
    if (ordered.empty())
        ordered.push_back(MessageButton::Ok);
    return ordered;
}

} // namespace

MessageButton MessageSeam::show(const MessageRequest& request)
{
    return (installed ? installed : &realMessages)->present(request);
}

MessageSeam* MessageSeam::install(MessageSeam* seam)
{
    MessageSeam* previous = installed;
    installed = seam;
    return previous;
}

MessageButton messageDlg(const QString& text, MessageType type, std::initializer_list<MessageButton> buttons)
{
    MessageRequest request;
    request.kind = MessageKind::Dialog;
    request.text = text;
    request.buttons = inShownOrder(buttons);
    switch (type) {
    case MessageType::Warning:
        request.caption = QStringLiteral("Warning");
        request.icon = MessageIcon::Warning;
        break;
    case MessageType::Error:
        request.caption = QStringLiteral("Error");
        request.icon = MessageIcon::Error;
        break;
    case MessageType::Information:
        request.caption = QStringLiteral("Information");
        request.icon = MessageIcon::Information;
        break;
    case MessageType::Confirmation:
        request.caption = QStringLiteral("Confirm");
        request.icon = MessageIcon::Question;
        break;
    }
    return MessageSeam::show(request);
}

void showMessage(const QString& text)
{
    // The braces fill MessageRequest's members in declaration order: kind, caption, text, icon,
    // buttons.
    MessageSeam::show(
        {MessageKind::Plain, Application::instance().title(), text, MessageIcon::None, {MessageButton::Ok}});
}

MessageRequest systemMessageRequest(const QString& text, const QString& caption, SystemButtons buttons,
                                    MessageIcon icon)
{
    // Ok alone is the starting set; the switch replaces it, keeping each pair in the order the box
    // shows.
    MessageRequest request{MessageKind::System, caption, text, icon, {MessageButton::Ok}};
    switch (buttons) {
    case SystemButtons::Ok: break;
    case SystemButtons::OkCancel: request.buttons = {MessageButton::Ok, MessageButton::Cancel}; break;
    case SystemButtons::YesNo: request.buttons = {MessageButton::Yes, MessageButton::No}; break;
    }
    return request;
}
