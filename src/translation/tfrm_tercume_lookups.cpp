// The translation window's lookups that fill a job from elsewhere: the
// offer among the orders, the received and delivered files through the file
// chooser, and a report layout the user chooses for the current job.

#include "database.h"
#include "dberror.h"
#include "messages.h"
#include "orderpicker.h"
#include "reportselection.h"
#include "tfrm_dosyabul.h"
#include "tfrm_tercume.h"
#include "translationlookups.h"
#include "translationprint.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace nor::translation {

using columns::RecordValues;
using shell::Right;

namespace {

const QString kNoInfoRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:CariBilgiGör)");

}  // namespace

// Puts the column's edit box and a new button on one form row and returns the button for the
// caller to keep. The editor for the column must already exist, because its parent becomes the
// button's parent.
QPushButton* Tfrm_tercume::besideBox(QFormLayout* form, const char* column, const QString& label, const char* name,
                                     const QString& text, const QString& hint)
{
    QWidget* box = editor(QString::fromLatin1(column));
    auto* button = new QPushButton(text, box->parentWidget());
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // In a dialog, an auto-default button can be pressed by Enter typed in an edit box, which
    // would open a chooser unasked.
    button->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives the box the spare width, and the button keeps its natural size.
    row->addWidget(box, 1);
    row->addWidget(button);
    form->addRow(label, row);
    return button;
}

// The buttons must have been created before this call. Both file buttons share one handler and
// differ only in the column they name.
void Tfrm_tercume::buildLookups()
{
    connect(btn_teklifara, &QPushButton::clicked, this, [this] { TeklifAraClick(); });
    connect(btn_faturaara, &QPushButton::clicked, this, [this] { FaturaAraClick(); });
    connect(btn_stokara, &QPushButton::clicked, this, [this] { StokAraClick(); });
    connect(btn_kaynakdosya, &QPushButton::clicked, this,
            [this] { DosyaEkleClick(QStringLiteral("KAYNAKDOSYAYOLU")); });
    connect(btn_cikandosya, &QPushButton::clicked, this, [this] { DosyaEkleClick(QStringLiteral("CIKANDOSYAYOLU")); });
}

// Created on first use and then kept, so the layout chosen through raporlama() in RaporSecClick
// can still be read from selection() on the same object.
shell::ReportOutputs& Tfrm_tercume::outputs()
{
    if (!m_outputs) m_outputs = std::make_unique<shell::ReportOutputs>(m_session, messages(), this);
    return *m_outputs;
}

// Works only while a job is being entered. The order number goes through TranslationLookups::take
// into a copy of the job, and the controls are refilled from that copy only if take accepts it.
bool Tfrm_tercume::TeklifAraClick()
{
    if (isRecordLocked()) return false;
    if (!rights().has(Right::CARIBILGIGOR)) {
        messages().warning(kNoInfoRight);
        return false;
    }
    std::optional<QString> number;
    // A set pickOffer hook replaces the order picker. If neither yields a number, the optional
    // stays empty and the controls are untouched.
    if (pickOffer) {
        number = pickOffer();
    } else if (const auto order = orders::pickOrder(m_session, messages(), this)) {
        number = order->row.text(QStringLiteral("SIPARISNO"));
    }
    if (!number) return false;
    // The copy starts from the controls as they stand, so fill writes back what was already typed
    // together with the offer's values.
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    if (const auto refused = TranslationLookups::take(*job, QStringLiteral("TEKLIFNO"), number->trimmed())) {
        messages().warning(*refused);
        return false;
    }
    fill(*job);
    return true;
}

// The column selects both the chooser's mode and the field that receives the path. An empty mode
// means the column takes no file, and the call ends without a message.
bool Tfrm_tercume::DosyaEkleClick(const QString& column)
{
    const QString mode = TranslationLookups::chooserMode(column);
    if (mode.isEmpty() || isRecordLocked()) return false;
    QString path;
    if (chooseFile) {
        path = chooseFile(mode);
    } else {
        shell::Tfrm_dosyabul chooser(m_session.ctx.programyolu, messages(), this);
        // The callback writes into a local variable by reference, which holds because exec() does
        // not return until the chooser is closed.
        chooser.chooser().setMode(mode, [&path](const shell::FileChoice& choice) { path = choice.dosyayolu; });
        chooser.exec();
    }
    // A chooser closed without a file changes nothing.
    if (path.isEmpty()) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    if (const auto refused = TranslationLookups::take(*job, column, path)) {
        messages().warning(*refused);
        // After a refusal the controls keep their old values, and the focus goes to the box
        // concerned.
        if (QWidget* box = editor(column)) box->setFocus();
        return false;
    }
    fill(*job);
    return true;
}

// Checks the right, then the job, then lets the user choose a layout, and builds the print last,
// so nothing is asked for a job that cannot be printed.
bool Tfrm_tercume::RaporSecClick()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // A key of 0 or less counts as no stored job, because the form is built from the database by
    // that key.
    if (!hasRecord() || shownJob().key <= 0) return false;
    if (!outputs().raporlama()) return false;
    const QString chosen = outputs().selection().secilenrapor();
    const qint64 key = shownJob().key;
    // A set previewPrint hook takes the print instead of the window's own preview.
    const std::function<void(TranslationPrint&)> preview = [this](TranslationPrint& print) {
        if (previewPrint) return previewPrint(print);
        outputs().preview(print);
    };
    return shell::showPrint<TranslationPrint>(messages(), preview, [&] {
        Database& db = m_session.db;
        auto print = translationForm(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                     m_session.ctx.programyolu, chosen, key);
        // An empty result becomes an exception here, so this function never hands a null print on
        // to the preview.
        if (!print) throw DbError(QStringLiteral("Tercüme Kaydı Bulunamadı"));
        return print;
    });
}

}  // namespace nor::translation
