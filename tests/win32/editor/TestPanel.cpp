/*
 * Puts plain coloured panels in the place of the editor's own for as long as a ScopedTestPanels
 * lives. The guard installs MakeTestPanel as the panel factory and later puts back the one it
 * found, so guards must end in the reverse order of their making. Every panel the factory makes
 * raises the shared count gMade, which a new guard sets back to zero.
 */
#include "tests/win32/editor/TestPanel.h"

namespace editortest {
namespace {

constexpr int kPanelSide = 160;
constexpr COLORREF kPanelColor = RGB(40, 44, 52);

CVDialogWindowInterface* MakeTestPanel(WindowKind kind, HINSTANCE instance, HWND owner, WindowManager& manager)
{
    ++TestPanel::gMade;
    return new TestPanel(instance, owner, manager, kind);
}

}  // namespace

int TestPanel::gMade = 0;

TestPanel::TestPanel(HINSTANCE instance, HWND owner, WindowManager& manager, WindowKind kind)
    : CVDialogWindowInterface(instance, owner, &manager), mManager(manager), mKind(kind)
{
}

bool TestPanel::CreateModeless()
{
    // Spreads the kinds out so their panels do not hide one another: kind 3 has offset 90 and
    // opens at 150, 450.
    const int offset = 30 * static_cast<int>(mKind);
    SetPlacement(60 + offset, 420 + offset / 3, kPanelSide, kPanelSide);
    return Create(CaptureMode::Free);
}

void TestPanel::StyleModified(const StyleRecord&)
{
    ++mStylesTold;
}

int TestPanel::OnChar(WPARAM character, LPARAM keyData)
{
    return mManager.Character(this, character, keyData) ? 1 : 0;
}

int TestPanel::OnEnter(Control*)
{
    return mManager.EnterKey() ? 1 : 0;
}

int TestPanel::OnLButtonDown(POINT point, WPARAM keys)
{
    mManager.MoveToFront(this);
    return CVDialogWindowInterface::OnLButtonDown(point, keys);
}

int TestPanel::EraseBackground(HDC dc)
{
    RECT client{};
    GetClientRect(GetHandle(), &client);
    HBRUSH brush = CreateSolidBrush(kPanelColor);
    FillRect(dc, &client, brush);
    // The brush is made anew for each erase, so it is freed here or GDI objects would pile up.
    DeleteObject(brush);
    return 1;
}

ScopedTestPanels::ScopedTestPanels() : mPrevious(SetPanelFactory(&MakeTestPanel))
{
    TestPanel::gMade = 0;
}

ScopedTestPanels::~ScopedTestPanels()
{
    SetPanelFactory(mPrevious);
}

}  // namespace editortest
