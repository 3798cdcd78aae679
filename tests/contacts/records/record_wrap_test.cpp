/*
 * Checks the shared record-button behaviour of the contact editor, field view and table view, one
 * table case at a time. Each case seeds its contacts, then presses buttons in order, possibly in
 * different windows. After each press it checks the contact the dataset stands on and the single
 * information box, if any, that the press showed. The cases show that a press at either end first
 * stays silently and only the next one wraps. What one window's press leaves behind governs the
 * next press in another window, and Refresh clears it.
 */
#include "record_windows_fixture.h"

#include <QAbstractButton>

using namespace tolvane;

namespace {

// The order of each enum's values is used as an array index in button(), so it must match the
// windows and names listed there.
enum class Window { Editor, Fields, Table };
enum class Button { First, Prior, Next, Last, Refresh };
enum class Box { None, FirstWrap, LastWrap };

// One press of a record button and what follows: the contact shown afterwards ("" on an empty
// set) and the box shown on the way.
struct Press {
    Window window;
    Button button;
    std::string shows;
    // Left as None, the press must show no box at all.
    Box box = Box::None;
};

struct WrapCase {
    const char* title;
    std::vector<std::string> contacts;
    std::vector<Press> presses;
};

// Lets gtest print a case by its title instead of its bytes in test names and failure output.
void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << c.title;
}

const std::vector<std::string> kThree = {"甲", "乙", "丙"};

// Each press is checked against the state the earlier presses left, so the order of presses within
// a case matters.
const WrapCase kWrapCases[] = {
    {"right after start-up the first prior wraps", kThree, {{Window::Editor, Button::Prior, "丙", Box::FirstWrap}}},
    {"first in one window, prior in another wraps at once",
     kThree,
     {{Window::Fields, Button::Next, "乙"},
      {Window::Fields, Button::First, "甲"},
      {Window::Editor, Button::Prior, "丙", Box::FirstWrap}}},
    {"stepping back onto the first record: one silent press, then the wrap",
     kThree,
     {{Window::Table, Button::Last, "丙"},
      {Window::Table, Button::Prior, "乙"},
      {Window::Table, Button::Prior, "甲"},
      {Window::Table, Button::Prior, "甲"},
      {Window::Table, Button::Prior, "丙", Box::FirstWrap}}},
    {"last, then next wraps at once",
     kThree,
     {{Window::Editor, Button::Last, "丙"}, {Window::Fields, Button::Next, "甲", Box::LastWrap}}},
    {"stepping forward onto the last record: one silent press, then the wrap",
     kThree,
     {{Window::Fields, Button::Next, "乙"},
      {Window::Fields, Button::Next, "丙"},
      {Window::Fields, Button::Next, "丙"},
      {Window::Fields, Button::Next, "甲", Box::LastWrap}}},
    {"a wrap to the last record lets next wrap straight back, and the other way round",
     kThree,
     {{Window::Editor, Button::Prior, "丙", Box::FirstWrap},
      {Window::Table, Button::Next, "甲", Box::LastWrap},
      {Window::Fields, Button::Prior, "丙", Box::FirstWrap}}},
    {"refresh clears the flags: two presses to wrap at either end",
     kThree,
     {{Window::Fields, Button::First, "甲"},
      {Window::Fields, Button::Refresh, "甲"},
      {Window::Editor, Button::Prior, "甲"},
      {Window::Editor, Button::Prior, "丙", Box::FirstWrap},
      {Window::Table, Button::Refresh, "丙"},
      {Window::Table, Button::Next, "丙"},
      {Window::Table, Button::Next, "甲", Box::LastWrap}}},
    {"one record: next stays silently, then says so and stays",
     {"甲"},
     {{Window::Editor, Button::First, "甲"},
      {Window::Editor, Button::Next, "甲"},
      {Window::Editor, Button::Next, "甲", Box::LastWrap}}},
    {"no records: every press says so again and finds nothing",
     {},
     {{Window::Table, Button::First, ""},
      {Window::Table, Button::Prior, "", Box::FirstWrap},
      {Window::Fields, Button::Prior, "", Box::FirstWrap},
      {Window::Editor, Button::Last, ""},
      {Window::Editor, Button::Next, "", Box::LastWrap},
      {Window::Fields, Button::Next, "", Box::LastWrap}}},
};

class RecordWrapTest : public RecordWindowsTest, public ::testing::WithParamInterface<WrapCase> {
protected:
    // Looks up the window and object name by the enums' integer values; for example, Fields with
    // Next gives fieldView and "nextButton". Returns nullptr for the editor's Refresh, which the
    // test rejects.
    QAbstractButton* button(Window window, Button which)
    {
        if (window == Window::Editor && which == Button::Refresh)
            return nullptr; // the editor has no 刷 新
        QWidget* const windows[] = {contactEditor, fieldView, tableView};
        const char* const names[] = {"firstButton", "priorButton", "nextButton", "lastButton", "refreshButton"};
        return control<QAbstractButton>(windows[int(window)], names[int(which)]);
    }
};

TEST_P(RecordWrapTest, PressesMoveAndWrapAsTheSharedFlagsSay)
{
    std::vector<SeedContact> seed;
    for (const std::string& name : GetParam().contacts)
        seed.push_back({name});
    start(seed);

    int step = 0;
    for (const Press& press : GetParam().presses) {
        SCOPED_TRACE("press " + std::to_string(++step));
        // Clears messages left from earlier presses so each check sees only the boxes from this
        // press.
        messages.clear();
        QAbstractButton* pressed = button(press.window, press.button);
        ASSERT_NE(pressed, nullptr);
        // A disabled button would ignore the click, and the press would wrongly pass as a silent
        // stay.
        ASSERT_TRUE(pressed->isEnabled());
        pressed->click();

        EXPECT_EQ(currentName(), press.shows);
        if (press.box == Box::None) {
            EXPECT_TRUE(messages.shown().empty());
        } else {
            // The first text is for stepping back past the first record and the second for
            // stepping forward past the last; only the text differs between the two.
            const QString text = press.box == Box::FirstWrap
                                     ? QStringLiteral("已经到了第一条记录,系统将自动转向最后一条记录!")
                                     : QStringLiteral("已经到了最后一条记录,系统将自动转向第一条记录!");
            const MessageRequest expected{MessageKind::Dialog,
                                          QStringLiteral("Information"),
                                          text,
                                          MessageIcon::Information,
                                          {MessageButton::Ok}};
            // Exactly one box must be shown, so a repeated or extra box also fails.
            EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{expected});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, RecordWrapTest, ::testing::ValuesIn(kWrapCases));

} // namespace
