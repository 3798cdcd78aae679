#pragma once
#include <QString>
#include <initializer_list>
#include <vector>

// The three kinds of message that the programs show, all modal, all through one seam:
//  - messageDlg(): the message dialog of a kind, captioned "Information", "Error", "Confirm" or
//    "Warning", with the kind's icon and the buttons asked for;
//  - showMessage(): the plain box titled with the application title, no icon, OK;
//  - Application::messageBox(): the system box with the caller's caption, icon and button set.

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// Buttons, in the order in which a box shows them.
enum MsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };

// Flags of the system message box: one button set or'ed with one icon (none: no icon).
enum MessageBoxFlag : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x2,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONINFORMATION = 0x20,
    MB_ICONQUESTION = 0x40,
    MB_ICONWARNING = 0x80,
};

enum class MessageKind { Dialog, Plain, System };
enum class MessageIcon { None, Information, Warning, Error, Question };

// One box as it is to be shown.
struct MessageRequest {
    MessageKind kind = MessageKind::Dialog;
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    std::vector<MsgDlgBtn> buttons;
    bool operator==(const MessageRequest&) const = default;
};

// Shows a box and returns the button pressed. The installed seam answers; without one, a real
// modal QMessageBox does (Esc and closing it count as Cancel, else No, where the box has one).
class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    virtual MsgDlgBtn present(const MessageRequest& request) = 0;

    static MsgDlgBtn show(const MessageRequest& request);
    // Puts seam in place (nullptr: the real boxes again) and returns the one it replaces.
    static MessageSeam* install(MessageSeam* seam);
};

// The message dialog of a kind. The buttons are shown in their fixed order whatever the order
// given; none given means OK. The help context is accepted for the programs' sake and unused.
MsgDlgBtn messageDlg(const QString& text, MsgDlgType type, std::initializer_list<MsgDlgBtn> buttons,
                     int helpContext = 0);

// The plain message box, titled with the application title.
void showMessage(const QString& text);

// The request that the system message box with these flags makes (Application::messageBox()).
MessageRequest systemMessageRequest(const QString& text, const QString& caption, unsigned flags);
