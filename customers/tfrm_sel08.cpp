/*
 * Shows the amounts of a cash receipt and collects a number made of digits, from the on-screen
 * keys or the keyboard alike. The caller resets the dialog, passes the amounts and then runs it;
 * that order matters because the reset empties the amount boxes. Cancelling sets the tag to 0
 * before the dialog closes.
 */
#include "customers/tfrm_sel08.h"

#include "core/session/object_tag.h"
#include "core/text/number_text.h"
#include "core/text/phone_text.h"
#include "customers/sale_amounts.h"

TfrmSEL08::TfrmSEL08(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    dragBy(lblTitle);
    for (QPushButton* key : {btnKey1, btnKey2, btnKey3, btnKey4, btnKey5, btnKey6, btnKey7, btnKey8, btnKey9, btnKey0,
                             btnKey00})
        connect(key, &QPushButton::clicked, this, [this, key] { edtNumber->setText(edtNumber->text() + key->text()); });
    connect(btnClear, &QPushButton::clicked, edtNumber, &QLineEdit::clear);
    // Whatever reaches the box, typed or pasted, keeps only its digits.
    connect(edtNumber, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Setting the box fires textChanged again, but that second pass finds nothing to strip and
        // stops; a pasted 010-12 becomes 01012.
        const QString digits = DigitsOnly(text);
        if (digits != text)
            edtNumber->setText(digits);
    });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSEL08::btnCancelClick);
    proc_ReceiptReset();
}

void TfrmSEL08::proc_ReceiptReset() {
    rdoPerson->setChecked(true);
    for (QLineEdit* box : {edtTaxedGoods, edtVat, edtTaxFree, edtTotal, edtNumber})
        box->clear();
    lblStatus->clear();
    lblStatus->hide();
    unsetCursor();
    setToolTip(QString());
}

void TfrmSEL08::showAmounts(const CashReceiptAmounts& amounts) {
    edtTaxedGoods->setText(groupedNumber(amounts.taxedGoods()));
    edtVat->setText(groupedNumber(amounts.vat));
    edtTaxFree->setText(groupedNumber(amounts.taxFree));
    edtTotal->setText(groupedNumber(amounts.total));
    edtNumber->clear();
}

void TfrmSEL08::btnCancelClick() {
    lblStatus->hide();
    unsetCursor();
    setTag(this, 0);
    setToolTip(QString());
    // Comes last because closing can free the dialog.
    close();
}
