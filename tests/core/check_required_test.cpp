// The required-field check on real controls.
#include "core/ui/check_required.h"
#include "tests/support/box_responder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// A refusal returns false and shows exactly one box, while a pass shows none.
TEST(CheckRequiredTest, EmptyEditsAndCombosAreRefusedOthersPass) {
    BoxResponder boxes;
    QLineEdit empty;
    // Spaces alone count as empty, yet the padded value below passes.
    empty.setText("   ");
    QLineEdit filled;
    filled.setText(" counsel01 ");
    QComboBox editableCombo;
    // Editable and without items, this combo has no text, so it is refused.
    editableCombo.setEditable(true);
    QComboBox chosenCombo;
    chosenCombo.addItem("전체");
    QPlainTextEdit memo;
    QCheckBox other;

    struct Case {
        QWidget* control;
        bool passes;
    };
    // A null control passes, as does a checkbox, which has no text to require.
    const Case cases[] = {{&empty, false}, {&filled, true}, {&editableCombo, false}, {&chosenCombo, true},
                          {&memo, false},  {&other, true},  {nullptr, true}};
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_EQ(CheckRequired(c.control, "사용자번호", "QMLXI"), c.passes);
        EXPECT_EQ(boxes.shown().size(), c.passes ? 0 : 1);
    }
    boxes.clear();
    // The label opens the message, and the third argument appears in neither the message nor the
    // kind.
    CheckRequired(&empty, "비밀번호", "ignored");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, "비밀번호 는(은)필수 입력항목입니다");
    EXPECT_EQ(boxes.shown()[0].kind, "I");
}

} // namespace
