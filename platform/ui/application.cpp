#include "platform/ui/application.h"

#include "platform/data/db_navigator.h"
#include "platform/error.h"
#include "platform/os/window_title_registry.h"
#include "platform/ui/form.h"
#include "platform/ui/menu_item.h"
#include "platform/ui/widget_desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWindow>

#include <algorithm>

namespace {

// The widget a key event is delivered to: the widget itself, or the top-level widget of the
// window that the window system hands the key to first.
QWidget* widgetOf(QObject* watched)
{
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget;
    if (auto* window = qobject_cast<QWindow*>(watched))
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    return nullptr;
}

// A file dialog is the system's, not one of the program's windows: it keeps its keys, as the
// system's own dialogs do, which run loops of their own. Its pop-ups (completer, menus) count
// as part of it.
bool insideSystemDialog(QObject* watched)
{
    for (QWidget* widget = widgetOf(watched); widget; widget = widget->parentWidget())
        if (qobject_cast<QFileDialog*>(widget))
            return true;
    return false;
}

// Sees every key press of the program before the focused control does, in modal loops too.
class ShortcutFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        MenuItem* item = Application::instance().shortcutItem(QKeyCombination(modifiers, Qt::Key(key->key())));
        if (!item || insideSystemDialog(watched))
            return QObject::eventFilter(watched, event);
        // Claiming the override keeps Qt's own shortcuts (the menu's QAction) from firing as
        // well; the item is then chosen once, on the key press that follows.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            item->click();
        return true;
    }
};

QString moduleName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

Application& Application::instance()
{
    static Application application;
    return application;
}

// A navigator asks its delete question through the program's message boxes; the desktop's
// dialogs and sound are the real ones unless a test installs its own.
Application::Application()
{
    static WidgetDesktop desktop;
    DesktopSeam::setReal(&desktop);
    DBNavigator::setConfirmation([](const std::string& question) {
        return messageDlg(QString::fromStdString(question), MessageType::Confirmation,
                          {MessageButton::Ok, MessageButton::Cancel}) == MessageButton::Ok;
    });
}
Application::~Application() = default;

QString Application::title() const
{
    return title_.isNull() ? QCoreApplication::applicationName() : title_;
}

void Application::setTitle(const QString& title)
{
    if (titleEntry_ && titleEntry_->title() == title) {
        title_ = title;
        return;
    }
    // Where the registry cannot be used the program runs on under its title all the same: only
    // the search by title misses it, and the restore relies on the database lock instead.
    titleEntry_.reset();
    try {
        titleEntry_ = std::make_unique<WindowTitleEntry>(title);
    } catch (const Error&) {
    }
    title_ = title;
}

Form* Application::mainForm() const
{
    return mainForm_;
}

void Application::setMainForm(Form* form)
{
    if (mainForm_)
        mainForm_->setAttribute(Qt::WA_QuitOnClose, false);
    mainForm_ = form;
    if (form)
        form->setAttribute(Qt::WA_QuitOnClose, true);
}

MessageButton Application::messageBox(const QString& text, const QString& caption, SystemButtons buttons,
                                      MessageIcon icon)
{
    return MessageSeam::show(systemMessageRequest(text, caption, buttons, icon));
}

QString Application::withFullStop(const QString& text)
{
    if (text.isEmpty())
        return text;
    // A character beyond the basic plane ends in a low surrogate, which sorts after '.' as the
    // whole code point does.
    return text.back().unicode() > u'.' ? text + u'.' : text;
}

void Application::showException(const std::exception& error)
{
    MessageSeam::show({MessageKind::System,
                       title(),
                       withFullStop(QString::fromUtf8(error.what())),
                       MessageIcon::Error,
                       {MessageButton::Ok}});
}

void Application::guard(const std::function<void()>& handler) noexcept
{
    try {
        try {
            handler();
        } catch (const std::exception& error) {
            showException(error);
        } catch (...) {
            showException(Error("Unknown error"));
        }
    } catch (...) {
        // The box itself failed (no memory, say): there is nothing left to tell the user with.
    }
}

QString Application::lastChanceText(const std::exception& error)
{
    const auto* own = dynamic_cast<const Error*>(&error);
    const QString className = own ? QString::fromStdString(own->className()) : QStringLiteral("Exception");
    return QStringLiteral("Exception ") + className + QStringLiteral(" in module ") + moduleName() +
           QStringLiteral(".\n") + withFullStop(QString::fromUtf8(error.what()));
}

void Application::showLastChanceError(const std::exception& error)
{
    MessageSeam::show({MessageKind::System,
                       QStringLiteral("Application Error"),
                       lastChanceText(error),
                       MessageIcon::Error,
                       {MessageButton::Ok}});
}

int Application::run(const std::function<int()>& mainBlock)
{
    try {
        return mainBlock();
    } catch (const std::exception& error) {
        showLastChanceError(error);
    } catch (...) {
        showLastChanceError(Error("Unknown error"));
    }
    return 1;
}

void Application::addShortcutMenu(MenuItem* root)
{
    if (std::find(shortcutMenus_.begin(), shortcutMenus_.end(), root) == shortcutMenus_.end())
        shortcutMenus_.push_back(root);
    if (!shortcutFilter_ && qApp) {
        shortcutFilter_ = new ShortcutFilter(qApp);
        qApp->installEventFilter(shortcutFilter_);
    }
}

void Application::removeShortcutMenu(MenuItem* root)
{
    std::erase(shortcutMenus_, root);
}

MenuItem* Application::shortcutItem(QKeyCombination key) const
{
    const QKeySequence pressed(key);
    for (MenuItem* root : shortcutMenus_)
        if (MenuItem* item = root->findShortCut(pressed); item && item->enabled())
            return item;
    return nullptr;
}
