// The account card window's field tools: the pickers of the ledger and stock
// modules, the web and mail shortcuts, the code hint, the record date and the
// card picture. The value pickers and the pick-list files are declared with
// the window (moduleDefinition).

#include "firma_girisi.h"

#include "accountcardtools.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "doubleclickaction.h"
#include "firma_girisi_lists.h"
#include "messages.h"
#include "picturefiles.h"
#include "recordframe.h"
#include "transaction.h"
#include "typedinput.h"
#include "urlopener.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace nor::accounts {

// Wires one control by the column it shows; a column not named here passes through untouched. The
// KAYIT_TARIHI and CARIKOD branches cast without a check, so the controls handed in for those two
// must be QLineEdits.
void Tfrm_firma_girisi::attachFieldTools(const QString& column, QWidget* control)
{
    if (column == QLatin1String("WEB_ADRESI")) new DoubleClickAction(control, [this] { edt_webDblClick(); });
    if (column == QLatin1String("YETKILIEMAILI")) new DoubleClickAction(control, [this] { DBEdit2DblClick(); });
    if (column == QLatin1String("KAYIT_TARIHI")) {
        auto* edit = static_cast<QLineEdit*>(control);
        new DoubleClickAction(edit, [this] { edt_kayit_tarihiDblClick(); });
        // The signal also comes when the box merely loses focus, so the read-only test drops
        // visits to a date that edt_kayit_tarihiDblClick has not opened. Only a date that could be
        // read reaches m_newCard. The today hook, when set, replaces the system date.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->isReadOnly() || !isNewRecord()) return;
            const std::optional<QDate> day =
                shell::typedinput::date(edit, messages(), today ? today() : QDate::currentDate(), true);
            if (day) m_newCard.set(QStringLiteral("KAYIT_TARIHI"), *day);
        });
    }
    if (column == QLatin1String("CARIKOD"))
        connect(static_cast<QLineEdit*>(control), &QLineEdit::editingFinished, this, [this] { edt_carikodExit(); });
}

void Tfrm_firma_girisi::BitBtn8Click()
{
    const std::optional<QString> code = pickLedgerCode ? pickLedgerCode() : std::nullopt;
    // The lock is tested after the picker returns: on a locked record the picker still opens, but
    // its choice is dropped. A picker left without a choice, or not set at all, gives nullopt and
    // leaves the field as it was.
    if (!code || isRecordLocked()) return;
    setFieldText(QStringLiteral("ALIMMUHASEBEKODU"), *code);
}

void Tfrm_firma_girisi::btn_numunearaClick()
{
    // Works like BitBtn8Click, with the stock picker and the OTOSTOKKODU field.
    const std::optional<QString> code = stokkodu_arama ? stokkodu_arama() : std::nullopt;
    if (!code || isRecordLocked()) return;
    setFieldText(QStringLiteral("OTOSTOKKODU"), *code);
}

void Tfrm_firma_girisi::edt_webDblClick()
{
    const QString address = fieldText(QStringLiteral("WEB_ADRESI")).trimmed();
    if (address.isEmpty() || !openAddress) return;
    // A bare "www.…" is a web address too; any other scheme stays refused by the opener.
    openAddress(address.contains(QStringLiteral("://")) ? address : QStringLiteral("http://") + address);
}

void Tfrm_firma_girisi::DBEdit2DblClick()
{
    const QString address = fieldText(QStringLiteral("YETKILIEMAILI")).trimmed();
    if (address.isEmpty() || !openAddress) return;
    openAddress(QStringLiteral("mailto:") + address);
}

// Only shows a hint beside the typed code and changes nothing on the card. A database error ends
// in a message here, because this runs from a Qt signal and the exception must not travel through
// the event loop.
void Tfrm_firma_girisi::edt_carikodExit()
{
    const QString typed = edt_carikod->text();
    if (typed.isEmpty() || isRecordLocked()) return;
    try {
        Transaction& tr = m_session.db.defaultTransaction();
        tr.ensureActive();
        const QString hint = AccountCardTools::codeHint(m_session.db, tr, m_session.ctx.aktifsirketkodu, typed);
        // With no hint the label keeps its earlier text.
        if (!hint.isEmpty()) lbl_soncarikod->setText(hint);
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_firma_girisi::edt_kayit_tarihiDblClick()
{
    // The record date is written when the card is made, so only a new card's may be typed.
    if (!isNewRecord()) return;
    if (auto* edit = qobject_cast<QLineEdit*>(field(QStringLiteral("KAYIT_TARIHI")))) {
        edit->setReadOnly(false);
        edit->setFocus();
    }
}

void Tfrm_firma_girisi::ResimEkleDzenle1Click()
{
    // The picture is filed under the card's key, so a card whose key is still 0 has no name to
    // file it by. Key 42 gives "42" and the ending "-1.jpg" in the CARI group.
    const qint64 key = currentKey();
    if (key == 0) return;
    const QString source = choosePictureFile
                               ? choosePictureFile()
                               : QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), QString(),
                                                              QStringLiteral("Resimler (*.jpg *.jpeg *.bmp *.png "
                                                                             "*.gif);;Tüm Dosyalar (*)"));
    if (source.isEmpty()) return;
    const shell::PictureFiles files(m_session.ctx.programyolu);
    const QString target = files.file(QStringLiteral("CARI"), QString::number(key), QStringLiteral("-1.jpg"));
    const QString failure = files.copyOver(source, target);
    if (!failure.isEmpty()) {
        messages().error(failure);
        return;
    }
    // Reached only after a successful copy, so a failed one leaves the shown picture alone.
    showPicture(key);
}

}  // namespace nor::accounts
