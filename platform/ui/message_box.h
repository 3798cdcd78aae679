#pragma once
#include <QString>
#include <initializer_list>
#include <vector>

// The three kinds of message that the programs show, all modal, all through one seam:
//  - messageDlg(): the message dialog of a kind, captioned "Information", "Error", "Confirm" or
//    "Warning", with the kind's icon and the buttons asked for;
//  - showMessage(): the plain box titled with the application title, no icon, OK;
//  - Application::messageBox(): the system box with the caller's caption, icon and button set.

enum class MessageType { Warning, Error, Information, Confirmation };

// Buttons, in the order in which a box shows them.
enum class MessageButton { Yes, No, Ok, Cancel, Abort, Retry, Ignore };

// The button sets of the system message box.
enum class SystemButtons { Ok, OkCancel, YesNo };

enum class MessageKind { Dialog, Plain, System };
enum class MessageIcon { None, Information, Warning, Error, Question };

// One box as it is to be shown.
struct MessageRequest {
    MessageKind kind = MessageKind::Dialog;
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    std::vector<MessageButton> buttons;
    bool operator==(const MessageRequest&) const = default;
};

// Shows a box and returns the button pressed. The installed seam answers; without one, a real
// modal QMessageBox does (Esc and closing it count as Cancel, else No, where the box has one).
class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    virtual MessageButton present(const MessageRequest& request) = 0;

    static MessageButton show(const MessageRequest& request);
    // Puts seam in place (nullptr: the real boxes again) and returns the one it replaces.
    static MessageSeam* install(MessageSeam* seam);
};

// The message dialog of a kind. The buttons are shown in their fixed order whatever the order
// given; none given means OK.
MessageButton messageDlg(const QString& text, MessageType type, std::initializer_list<MessageButton> buttons);

// The plain message box, titled with the application title.
void showMessage(const QString& text);

// The request that the system message box with these buttons and icon makes
// (Application::messageBox()).
MessageRequest systemMessageRequest(const QString& text, const QString& caption, SystemButtons buttons,
                                    MessageIcon icon);
