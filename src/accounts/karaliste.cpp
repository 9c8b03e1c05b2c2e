/*
 * Shows the black list as a table with an edit panel and moves entries between that panel and the
 * dataset. list() opens one of three listings, and showRow() copies the current row into the
 * boxes. While the record is locked the panel follows the row; once it is unlocked the boxes
 * belong to the user until btn_kaydetClick() reads them with readPanel(), has them checked and
 * writes them to the dataset before the frame saves. The report is laid out from m_list, which
 * list() sets, so it follows the listing last chosen.
 */
#include "karaliste.h"

#include "accountpicker.h"
#include "typedinput.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "messages.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "windowrules.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace nor::accounts {

namespace {

shell::ModuleWindowDefinition karalisteDefinition()
{
    shell::ModuleWindowDefinition s;
    s.moduleKey = QStringLiteral("karaliste");
    s.windowKey = QStringLiteral("karaliste");
    s.caption = QStringLiteral("KARA LİSTE");
    return s;
}

void setCombo(QComboBox* combo, const QString& text)
{
    // Selecting the item first keeps the index in step when the text is in the list. The text is
    // then set in any case, so a stored value that is not in the list still shows; read these
    // boxes by text, not by index.
    const int i = combo->findText(text);
    if (i >= 0) combo->setCurrentIndex(i);
    combo->setEditText(text);
}

}  // namespace

Tfrm_karaliste::Tfrm_karaliste(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, karalisteDefinition(), parent)
{
    setObjectName(QStringLiteral("Tfrm_karaliste"));
    auto* form = new QFormLayout(panel);
    btn_cariara = new QPushButton(QStringLiteral("Carı Kart Arama"), panel);
    edt_carikod = new QLineEdit(panel);
    edt_cariunvan = new QLineEdit(panel);
    // The account is not typed: code and title come from the picker or from the current row.
    edt_carikod->setReadOnly(true);
    edt_cariunvan->setReadOnly(true);
    auto* account = new QHBoxLayout;
    account->addWidget(btn_cariara);
    account->addWidget(edt_carikod);
    account->addWidget(edt_cariunvan, 1);
    form->addRow(QStringLiteral("Carı Kod"), account);
    cmb_moduladi = new QComboBox(panel);
    cmb_moduladi->setEditable(true);
    // The leading empty item lets a new window start with no group chosen.
    cmb_moduladi->addItems(QStringList{QString()} + BlackList::groups());
    form->addRow(QStringLiteral("Modül"), cmb_moduladi);
    cmb_listeturu = new QComboBox(panel);
    cmb_listeturu->setEditable(true);
    cmb_listeturu->addItems(BlackList::listKinds());
    form->addRow(QStringLiteral("Liste Türü"), cmb_listeturu);
    cmb_islemturu = new QComboBox(panel);
    cmb_islemturu->setEditable(true);
    cmb_islemturu->addItems(BlackList::wordsOf({}));
    form->addRow(QStringLiteral("İşlem Türü"), cmb_islemturu);
    mm_girisnedeni = new QPlainTextEdit(panel);
    mm_girisnedeni->setMaximumHeight(50);
    form->addRow(QStringLiteral("Giriş Nedeni"), mm_girisnedeni);
    edt_islemtarihi = new QLineEdit(panel);
    makeTypedBox(edt_islemtarihi);
    form->addRow(QStringLiteral("Giriş Tarihi"), edt_islemtarihi);
    edt_islemtutari = new QLineEdit(panel);
    edt_islemtutari->setObjectName(QStringLiteral("edt_islemtutari"));
    shell::showTypedFigures(edt_islemtutari,
                            displayformat::fieldPattern(QStringLiteral("ISLEMTUTARI"), QMetaType::Double));
    form->addRow(QStringLiteral("İşlem Tutarı"), edt_islemtutari);
    edt_kullanici = new QLineEdit(panel);
    form->addRow(QStringLiteral("Kaydı Alan"), edt_kullanici);
    mm_aciklama = new QPlainTextEdit(panel);
    mm_aciklama->setMaximumHeight(50);
    form->addRow(QStringLiteral("Acıklama"), mm_aciklama);

    // The words of the chosen group come first in the word list.
    connect(cmb_moduladi, &QComboBox::currentTextChanged, this, [this](const QString& group) {
        // Clearing the list also wipes the typed word and refilling it selects the first item, so
        // the word is saved here and put back at the end. This runs on each keystroke in the group
        // box too; a half-typed group is not in groups() and gets the list for an empty group.
        const QString word = cmb_islemturu->currentText();
        cmb_islemturu->clear();
        cmb_islemturu->addItems(BlackList::wordsOf(BlackList::groups().contains(group) ? group : QString()));
        setCombo(cmb_islemturu, word);
    });
    connect(btn_cariara, &QPushButton::clicked, this, [this] { btn_cariaraClick(); });

    // "Yeni" and "Kaydet" do this window's own steps around the frame's.
    disconnect(Yeni1, &QAction::triggered, this, nullptr);
    disconnect(Kaydet1, &QAction::triggered, this, nullptr);
    // The connects must follow the disconnects, which drop all of this window's handlers on the
    // signal and would take these with them.
    connect(Yeni1, &QAction::triggered, this, [this] { btn_yeniClick(); });
    connect(Kaydet1, &QAction::triggered, this, [this] { btn_kaydetClick(); });
    QMenu* islemler = new QMenu(QStringLiteral("İşlemler"), menuBar);
    menuBar->insertMenu(Kapat1, islemler);
    // The list's workbook export heads this window's own commands.
    Diger1->removeAction(ExceleAktar1);
    islemler->addAction(ExceleAktar1);
    islemler->addAction(QStringLiteral("Tümünü Listele"), this, [this] { TumunuListele1Click(); });
    islemler->addAction(QStringLiteral("Kara Liste Raporu"), this, [this] { KaraListeRaporu1Click(); });
    islemler->addAction(QStringLiteral("Bu Cari Karta Ait Tüm Kayıtları Getir"), this,
                        [this] { BuCariKartaAit1Click(); });

    connect(&dataset(), &Dataset::currentRowChanged, this, [this] {
        // A row change must not overwrite what the user is typing, so it is ignored while the
        // record is unlocked.
        if (frame().isLocked()) showRow();
    });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        // Locking again reloads the boxes from the dataset, so text that never reached it
        // disappears.
        if (locked) showRow();
    });

    pickAccount = [this]() -> std::optional<PickedAccount> {
        // The qualified name is needed: inside this class a plain pickAccount means the member
        // being assigned here, and the call would run itself.
        const std::optional<AccountPick> card = accounts::pickAccount(this->session(), this->messages(), this);
        if (!card) return std::nullopt;
        return PickedAccount{card->carikod, card->firmaAdi, card->row.text(QStringLiteral("ILGILI"))};
    };
    preview = [this](StatementPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, this->messages(), this);
        // exec() blocks until the preview closes, so the report the window points to stays alive
        // in the caller for that long.
        window.exec();
    };
    frame().newRecordDefaults = [this](Dataset& ds) { BlackList::newRowDefaults(ds, this->session().ctx); };
}

Tfrm_karaliste::~Tfrm_karaliste() = default;

void Tfrm_karaliste::loadData()
{
    list(BlackList::Listing::Company);
}

void Tfrm_karaliste::list(BlackList::Listing listing, const QString& carikod)
{
    try {
        // Kept for KaraListeRaporu1Click(), which prints from it.
        m_list = BlackList::prepareList(dataset(), listing, session().ctx.aktifsirketkodu, carikod);
        dataset().open();
        dataset().fetchAll();
        showRow();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_karaliste::showRow()
{
    const BlackListEntry e = BlackList::entryOf(dataset());
    edt_carikod->setText(e.carikod);
    edt_cariunvan->setText(e.cariunvan);
    // The group goes before the word: setting it rebuilds the word list through the signal
    // connected in the constructor, and the word is then matched against the new list.
    setCombo(cmb_moduladi, e.moduladi);
    setCombo(cmb_listeturu, e.listeturu);
    setCombo(cmb_islemturu, e.islemturu);
    mm_girisnedeni->setPlainText(e.girisnedeni);
    mm_aciklama->setPlainText(e.aciklama);
    edt_islemtarihi->setText(e.islemtarihi.isValid() ? displayformat::formatDate(e.islemtarihi.date()) : QString());
    // The amount is a plain number and cannot say that there is no row, so the row index decides
    // between a formatted figure and an empty box.
    edt_islemtutari->setText(dataset().currentRow() >= 0
                                 ? displayformat::formatField(QStringLiteral("ISLEMTUTARI"), QVariant(e.islemtutari))
                                 : QString());
    edt_kullanici->setText(e.kullanici);
}

std::optional<BlackListEntry> Tfrm_karaliste::readPanel()
{
    BlackListEntry e;
    e.carikod = edt_carikod->text();
    e.cariunvan = edt_cariunvan->text();
    e.moduladi = cmb_moduladi->currentText();
    e.girisnedeni = mm_girisnedeni->toPlainText();
    e.listeturu = cmb_listeturu->currentText();
    e.islemturu = cmb_islemturu->currentText();
    // An impossible date or an amount that is no number is refused at its box.
    const std::optional<QDate> d = shell::typedinput::date(edt_islemtarihi, messages());
    // No value means the box was refused and the whole reading stops. An invalid date inside the
    // optional is accepted and leaves islemtarihi unset; a valid one is stored at midnight, so 5
    // March becomes 5 March 00:00.
    if (!d) return std::nullopt;
    if (d->isValid()) e.islemtarihi = QDateTime(*d, QTime(0, 0));
    const std::optional<double> amount = shell::typedinput::number(edt_islemtutari, messages());
    if (!amount) return std::nullopt;
    e.islemtutari = *amount;
    e.kullanici = edt_kullanici->text();
    e.aciklama = mm_aciklama->toPlainText();
    return e;
}

bool Tfrm_karaliste::btn_yeniClick()
{
    if (!frame().btn_yeniClick()) return false;
    // The new row is shown by hand, because the row-change handler does nothing while the record
    // is unlocked. It comes before the picker, whose choice would otherwise be overwritten.
    showRow();
    btn_cariaraClick();
    // Closing the picker without a choice still counts as success: the new record stays open.
    return true;
}

void Tfrm_karaliste::btn_cariaraClick()
{
    const std::optional<PickedAccount> picked = pickAccount();
    if (!picked) return;
    // Just the boxes change here; the dataset gets the account when btn_kaydetClick() writes the
    // panel. The name in edt_kullanici is replaced by the ILGILI of the picked card.
    edt_carikod->setText(picked->carikod);
    edt_cariunvan->setText(picked->firmaAdi);
    edt_kullanici->setText(picked->ilgili);
}

bool Tfrm_karaliste::btn_kaydetClick()
{
    const std::optional<BlackListEntry> typed = readPanel();
    if (!typed) return false;
    const BlackListEntry& entry = *typed;
    // With a locked record the check and the write are both skipped, and the frame's own save step
    // decides the result.
    if (!frame().isLocked()) {
        if (const std::optional<QString> problem = BlackList::problem(entry)) {
            messages().warning(*problem);
            cmb_moduladi->setFocus();
            return false;
        }
    }
    // Read before the frame saves, while the state still tells a new row from a changed one; the
    // success message is for new rows.
    const bool inserting = dataset().state() == Dataset::State::Insert;
    try {
        if (!frame().isLocked()) {
            // A row that is just being viewed must enter edit mode before its fields are written.
            // A new row is already in Insert and is left as it is.
            if (dataset().state() == Dataset::State::Browse) dataset().edit();
            BlackList::write(dataset(), entry);
        }
    } catch (const AbortOperation&) {
        // An aborted operation ends the save without a message from here, unlike a DbError.
        return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    if (!frame().btn_kaydetClick()) return false;
    if (inserting) messages().information(blacklist::kSaved);
    return true;
}

void Tfrm_karaliste::TumunuListele1Click()
{
    list(BlackList::Listing::All);
}

void Tfrm_karaliste::BuCariKartaAit1Click()
{
    // The code comes from the stored row, not from edt_carikod, which may hold a picked account
    // that has not been saved. With no open list or no row the code is empty and the current list
    // stays.
    const QString code =
        dataset().isOpen() && dataset().currentRow() >= 0 ? dataset().asString(QStringLiteral("CARIKOD")) : QString();
    if (code.isEmpty()) return;
    list(BlackList::Listing::Account, code);
}

bool Tfrm_karaliste::KaraListeRaporu1Click()
{
    // The right is checked before any layout is loaded or data is read.
    if (!frame().require(shell::Right::RAPOR)) return false;
    try {
        StatementPrints prints(session().db, session().db.defaultTransaction(), session().ctx);
        std::unique_ptr<StatementPrint> print = prints.layout(QStringLiteral("karalisterapor1.frf"), m_list);
        preview(*print);
        return true;
    } catch (const ReportError& e) {
        messages().error(e.message());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

}  // namespace nor::accounts
