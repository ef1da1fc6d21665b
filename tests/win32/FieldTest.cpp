// Text and numeric fields typed into with real key messages: validation,
// clamping, Tab moving through the fields of a window, Enter and shortcuts;
// and the colours the window gives its fields.
#include "tests/support/win32/ScriptedInput.h"
#include "tests/support/win32/Screenshot.h"
#include "tests/win32/RecordingWindowSuite.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/NumericField.h"
#include "ui/win32/TextField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testwin::RecordingWindow;

// Fields get consecutive ids from here, 20 for index 0, so a recorded change can be traced to its
// field. The button in the Tab test uses 99 to stay out of this range.
constexpr int kFirstFieldId = 20;

// Offers the tests a window to type into: gWindow and its host come from the suite base, and the
// window records the changes its controls report.
class FieldTest : public testwin::RecordingWindowSuite<FieldTest> {
public:
    static constexpr RECT kWindowRect{150, 150, 450, 300};

protected:
    // Adds a field of the given type in row `index`: rows are 30 apart and 20 high, so index 2
    // spans 80 to 100. The window owns the field from AddControl on; the returned pointer is a
    // loan that must not be deleted or used after the window drops its controls.
    template <class Field>
    Field* Add(int index, const char* text = "")
    {
        const int top = 20 + index * 30;
        auto* field = new Field(gWindow->GetHandle(), RECT{20, top, 90, top + 20}, kFirstFieldId + index, text);
        gWindow->AddControl(std::unique_ptr<Control>(field));
        EXPECT_TRUE(field->Create());
        return field;
    }

    // Focus in `field` with its text selected, as Tab would leave it.
    static void Enter(TextField& field)
    {
        // Selecting comes after focusing, and the pump lets pending messages finish before the
        // first key. With the old text selected, the first typed character replaces it instead of
        // joining it.
        field.Focus();
        field.SelectAll();
        scripted::Pump();
    }

    // GetText may give null, from which a std::string must not be built, so null counts as empty
    // text.
    static std::string Text(TextField& field) { return field.GetText() ? field.GetText() : ""; }
    // Returns the window's own list, not a copy, so clearing it here really empties the log.
    std::vector<testwin::ControlChange>& Changes() { return gWindow->changes; }
};

TEST_F(FieldTest, MinusThenDigitReportsTheNegativeNumber)
{
    NumericField* field = Add<NumericField>(0);
    Enter(*field);
    scripted::TypeCharacter('-');
    EXPECT_EQ(Text(*field), "-");
    EXPECT_TRUE(Changes().empty()) << "a lone minus reports nothing";
    scripted::TypeCharacter('5');
    EXPECT_EQ(Text(*field), "-5");
    // An assertion that stops the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(Changes().empty());
    EXPECT_EQ(Changes().back().id, kFirstFieldId);
    EXPECT_EQ(Changes().back().value, -5);
}

TEST_F(FieldTest, TypedTextIsValidatedAtOnce)
{
    struct Case {
        const char* typed;
        const char* shown;
        LPARAM reported;
    };
    // The numbers pass through the field key by key. "123456" is 12345 after five keys; the sixth
    // makes 123456, which is cut to 99999. "-100000" goes the same way to -99999. Leading zeros
    // vanish, and a minus after a digit is refused.
    const Case cases[] = {
        {"42", "42", 42},
        {"12a", "12", 12},  // a letter puts the number back
        {"123456", "99999", 99999},
        {"007", "7", 7},
        {"4-", "4", 4},
        {"-100000", "-99999", -99999},
    };
    NumericField* field = Add<NumericField>(0);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        // One field serves all cases; selecting its text makes the next input replace the result
        // of the previous case.
        Enter(*field);
        scripted::TypeText(test.typed);
        EXPECT_EQ(Text(*field), test.shown);
        ASSERT_FALSE(Changes().empty());
        EXPECT_EQ(Changes().back().value, test.reported);
        EXPECT_EQ(field->GetValue(), test.reported);
        // Without this the check that something was reported would be met by the previous case's
        // entries.
        Changes().clear();
    }
}

TEST_F(FieldTest, ALetterPutsThePreviousNumberBack)
{
    NumericField* field = Add<NumericField>(0);
    Enter(*field);
    scripted::TypeCharacter('x');
    // The field started empty, and the number put back for empty text is 0, shown as "0".
    EXPECT_EQ(Text(*field), "0");
    // Reports are allowed but not required here; the loop also passes when the list is empty.
    for (const auto& change : Changes())
        EXPECT_EQ(change.value, 0) << "nothing but the previous number is reported";
}

TEST_F(FieldTest, SetValueClampsToTheRangeWithoutNotifying)
{
    NumericField* field = Add<NumericField>(0, "1");
    field->SetRange(0, 1000);
    // Both ends are tried: 2500 is cut to 1000 and -3 is raised to 0.
    field->SetValue(2500, Redraw::No, Notify::No);
    EXPECT_EQ(Text(*field), "1000");
    field->SetValue(-3, Redraw::No, Notify::No);
    EXPECT_EQ(Text(*field), "0");
    EXPECT_TRUE(Changes().empty());
    field->SetValue(77, Redraw::No, Notify::Yes);
    // Exactly one entry: neither the two earlier calls nor the change of text itself may add
    // another.
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes()[0].value, 77);
}

TEST_F(FieldTest, PlainTextFieldReportsItsText)
{
    TextField* field = Add<TextField>(0, "Brush");
    EXPECT_EQ(Text(*field), "Brush");
    EXPECT_EQ(field->GetKind(), kTextFieldKind);
    field->Focus();
    // Puts the caret behind the fifth and last character, with nothing selected, so the typed s is
    // appended.
    SendMessageA(field->GetHandle(), EM_SETSEL, 5, 5);
    scripted::TypeCharacter('s');
    ASSERT_FALSE(Changes().empty());
    // The change value has two meanings: for a numeric field it is the number, for a text field it
    // is a pointer to the characters. It is read while the field still exists.
    EXPECT_STREQ(reinterpret_cast<const char*>(Changes().back().value), "Brushs");
}

TEST_F(FieldTest, TabCyclesThroughTheFieldsAndWraps)
{
    NumericField* first = Add<NumericField>(0, "1");
    // Sits between two fields in the window's list, so Tab has to step over a control that takes
    // no text. Its pictures are all empty.
    auto* button = new BitmapButton(gWindow->GetHandle(), RECT{200, 20, 220, 40}, 99,
                                    std::array<std::unique_ptr<Dib>, kButtonStateCount>{});
    gWindow->AddControl(std::unique_ptr<Control>(button));
    NumericField* second = Add<NumericField>(1, "2");
    TextField* third = Add<TextField>(2, "three");

    // The return value tells whether a field was found: 1 here, 0 in a window without fields.
    EXPECT_EQ(gWindow->FocusNextField(nullptr), 1);
    EXPECT_EQ(GetFocus(), first->GetHandle()) << "with no field focused, the first";
    scripted::TypeCharacter('\t');
    EXPECT_EQ(GetFocus(), second->GetHandle()) << "the button is no field";
    scripted::TypeCharacter('\t');
    EXPECT_EQ(GetFocus(), third->GetHandle());
    scripted::TypeCharacter('\t');
    EXPECT_EQ(GetFocus(), first->GetHandle()) << "Tab in the last field wraps";
    // Tab leaves the text selected, so a tab character that got through would have replaced the 1.
    EXPECT_EQ(Text(*first), "1") << "Tab inserts nothing";

    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(first->GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u) << "the focused field's text is selected";
}

TEST_F(FieldTest, TabInAWindowWithoutFieldsDoesNothing)
{
    EXPECT_EQ(gWindow->FocusNextField(nullptr), 0);
    SetFocus(gWindow->GetHandle());
    // The character goes to the window itself, as there is no field that could receive it.
    scripted::TypeCharacter('\t', gWindow->GetHandle());
    EXPECT_EQ(GetFocus(), gWindow->GetHandle());
}

TEST_F(FieldTest, EnterReachesTheWindowAndItsLineBreakIsRejected)
{
    NumericField* field = Add<NumericField>(0, "12");
    field->Focus();
    SendMessageA(field->GetHandle(), EM_SETSEL, 2, 2);
    scripted::TypeCharacter('\r');
    EXPECT_EQ(gWindow->enterCount, 1);
    EXPECT_EQ(Text(*field), "12") << "the multi-line field's line break is refused";

    // Now the window claims the key by returning 1. It must still be asked once per key, and the
    // text must stay the same either way.
    gWindow->enterResult = 1;
    scripted::TypeCharacter('\r');
    EXPECT_EQ(gWindow->enterCount, 2);
    EXPECT_EQ(Text(*field), "12");
}

TEST_F(FieldTest, AKeyTheWindowHandlesGivesNoCharacter)
{
    NumericField* field = Add<NumericField>(0, "3");
    field->Focus();
    SendMessageA(field->GetHandle(), EM_SETSEL, 1, 1);
    gWindow->claimedKey = '7';
    // A key press arrives as a key message first and a character message second. A window that
    // claims the first must also keep the second from the field.
    scripted::TypeCharacter('7');
    EXPECT_EQ(Text(*field), "3") << "the shortcut's character is dropped";
    gWindow->claimedKey = 0;
    // The same key, no longer claimed, goes through: dropping a character must not carry over to
    // the next press.
    scripted::TypeCharacter('7');
    EXPECT_EQ(Text(*field), "37");
}

TEST_F(FieldTest, LinkedFieldLetsTheWindowSeeCharactersFirst)
{
    struct CharacterWindow : RecordingWindow {
        using RecordingWindow::RecordingWindow;
        // Notes the character before deciding, so `seen` also holds the ones it lets pass.
        // Returning 1 keeps a character from the field, 0 passes it on.
        int OnChar(WPARAM character, LPARAM) override
        {
            seen += static_cast<char>(character);
            return character == 'q' ? 1 : 0;
        }
        std::string seen;
    };
    CharacterWindow window(gHost->Get(), RECT{150, 350, 350, 450});
    ASSERT_TRUE(window.CreateModeless());
    window.Show();
    // This field is given the window object and not just its handle, which is how characters can
    // reach OnChar before the field acts on them.
    auto* field = new LinkedNumericField(&window, RECT{10, 10, 80, 30}, 5, "8");
    window.AddControl(std::unique_ptr<Control>(field));
    ASSERT_TRUE(field->Create());
    EXPECT_EQ(field->GetParentWindow(), window.GetHandle());
    field->Focus();
    SendMessageA(field->GetHandle(), EM_SETSEL, 1, 1);
    scripted::TypeText("q9");
    EXPECT_EQ(window.seen, "q9");
    EXPECT_EQ(Text(*field), "89") << "the window took the q";
}

TEST_F(FieldTest, FieldsShowTheGreyOfTheirClassWithLightText)
{
    struct Case {
        const char* name;
        bool enabled;
        COLORREF text;
    };
    const Case cases[] = {
        {"enabled", true, TextField::kText},
        {"disabled", false, TextField::kDisabledText},
    };
    // How far the brightest text pixel may lie from the nominal colour, in levels of 0 to 255.
    constexpr int kSmoothing = 24;
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        NumericField* field = Add<NumericField>(index++, "888");
        field->Enable(test.enabled);
        // Forces a full repaint, and the pump carries it out, so the picture shows the state set
        // by Enable.
        InvalidateRect(field->GetHandle(), nullptr, TRUE);
        scripted::Pump();
        const screenshot::Image shown = screenshot::CaptureWindow(field->GetHandle());
        // Keeps the pixel positions below, counted from the right edge, inside the image.
        ASSERT_GT(shown.width, 8);
        // Right of the short text, inside the border: the background.
        EXPECT_EQ(shown.Pixel(shown.width - 5, shown.height / 2), TextField::kBackground);
        // The text's brightest pixel is about its colour (smoothed edges
        // stay a little below it): not the system's black, not white.
        COLORREF brightest = 0;
        // Leaves out two pixels on every side, because a bright border would otherwise win.
        // Brightness is judged by green alone; the later comparison of red with blue looks at the
        // other channels.
        for (int y = 2; y < shown.height - 2; ++y)
            for (int x = 2; x < shown.width - 2; ++x)
                if (GetGValue(shown.Pixel(x, y)) > GetGValue(brightest))
                    brightest = shown.Pixel(x, y);
        EXPECT_NEAR(GetGValue(brightest), GetGValue(test.text), kSmoothing);
        EXPECT_EQ(GetRValue(brightest), GetBValue(brightest)) << "a grey";
    }
}

}  // namespace
