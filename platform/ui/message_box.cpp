#include "platform/ui/message_box.h"

#include "platform/ui/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace {

QMessageBox::StandardButton standardButton(MsgDlgBtn button)
{
    switch (button) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    }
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

bool has(const std::vector<MsgDlgBtn>& buttons, MsgDlgBtn button)
{
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// What Esc or closing the box means: Cancel, else No, else the only button.
MsgDlgBtn escapeAnswer(const std::vector<MsgDlgBtn>& buttons)
{
    if (has(buttons, mbCancel))
        return mbCancel;
    if (has(buttons, mbNo))
        return mbNo;
    return buttons.empty() ? mbOK : buttons.front();
}

class RealMessages : public MessageSeam {
public:
    MsgDlgBtn present(const MessageRequest& request) override
    {
        QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        // A box must never be what keeps the program running or ends it when it closes.
        box.setAttribute(Qt::WA_QuitOnClose, false);
        for (MsgDlgBtn button : request.buttons)
            box.addButton(standardButton(button));
        const MsgDlgBtn escape = escapeAnswer(request.buttons);
        if (request.buttons.size() > 1 && (escape == mbCancel || escape == mbNo))
            box.setEscapeButton(standardButton(escape));
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        for (MsgDlgBtn button : request.buttons)
            if (clicked && box.button(standardButton(button)) == clicked)
                return button;
        return escape;
    }
};

RealMessages realMessages;
MessageSeam* installed = nullptr;

std::vector<MsgDlgBtn> inShownOrder(std::initializer_list<MsgDlgBtn> buttons)
{
    std::vector<MsgDlgBtn> ordered;
    for (MsgDlgBtn button : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore})
        if (std::find(buttons.begin(), buttons.end(), button) != buttons.end())
            ordered.push_back(button);
    if (ordered.empty())
        ordered.push_back(mbOK);
    return ordered;
}

} // namespace

MsgDlgBtn MessageSeam::show(const MessageRequest& request)
{
    return (installed ? installed : &realMessages)->present(request);
}

MessageSeam* MessageSeam::install(MessageSeam* seam)
{
    MessageSeam* previous = installed;
    installed = seam;
    return previous;
}

MsgDlgBtn messageDlg(const QString& text, MsgDlgType type, std::initializer_list<MsgDlgBtn> buttons, int)
{
    MessageRequest request;
    request.kind = MessageKind::Dialog;
    request.text = text;
    request.buttons = inShownOrder(buttons);
    switch (type) {
    case mtWarning:
        request.caption = QStringLiteral("Warning");
        request.icon = MessageIcon::Warning;
        break;
    case mtError:
        request.caption = QStringLiteral("Error");
        request.icon = MessageIcon::Error;
        break;
    case mtInformation:
        request.caption = QStringLiteral("Information");
        request.icon = MessageIcon::Information;
        break;
    case mtConfirmation:
        request.caption = QStringLiteral("Confirm");
        request.icon = MessageIcon::Question;
        break;
    }
    return MessageSeam::show(request);
}

void showMessage(const QString& text)
{
    MessageSeam::show({MessageKind::Plain, Application::instance().title(), text, MessageIcon::None, {mbOK}});
}

MessageRequest systemMessageRequest(const QString& text, const QString& caption, unsigned flags)
{
    MessageRequest request{MessageKind::System, caption, text, MessageIcon::None, {mbOK}};
    if (flags & MB_YESNO)
        request.buttons = {mbYes, mbNo};
    else if (flags & MB_OKCANCEL)
        request.buttons = {mbOK, mbCancel};
    if (flags & MB_ICONERROR)
        request.icon = MessageIcon::Error;
    else if (flags & MB_ICONWARNING)
        request.icon = MessageIcon::Warning;
    else if (flags & MB_ICONQUESTION)
        request.icon = MessageIcon::Question;
    else if (flags & MB_ICONINFORMATION)
        request.icon = MessageIcon::Information;
    return request;
}
