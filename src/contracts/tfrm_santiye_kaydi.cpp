/*
 * Posts a document as a movement of a building site, with its debit and credit amounts. prepare
 * takes a draft row from SiteMovementPosting for the inputs, lists the rows the document already
 * has and fills the boxes; it runs from FormShow or from the first show event, whichever comes
 * first, with m_shown keeping the other out. The site picker writes into the draft, while the
 * other boxes are read only when OKBtnClick builds the row to save. The inputs must be set before
 * the dialog is shown, and done clears them when it ends.
 */
#include "tfrm_santiye_kaydi.h"
#include "figurecell.h"

#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "tfrm_santiyeara.h"
#include "transaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nor::contracts {
namespace {

// Sets the column order of the table. Each name must be known to SiteMovementPosting::records(),
// because listDocumentRows reads the caption through the returned pointer without testing it.
const char* const kListColumns[] = {"KAYITNO",   "PROJENO", "PROJEADI", "EVRAKNO",   "ISLEMTARIHI",
                                    "ISLEMTURU", "BORC",    "ALACAK",   "EVRAKTURU", "KULLANICI"};
const QString kAmountPattern = QStringLiteral("#,##0.00");

// A null value gives an empty text, so an amount that was never set appears as a blank box and not
// as a zero.
QString shown(const QVariant& v, const QString& pattern = {})
{
    return v.isNull() ? QString() : displayformat::formatValue(v, pattern);
}

}  // namespace

const QString Tfrm_santiye_kaydi::kAmountNotNumber = QStringLiteral("Borc ve Alacak Sayı Olmalıdır");
const QString Tfrm_santiye_kaydi::kNoSite = QStringLiteral("Şantiye Seçilmedi. Lütfen Şantiye Seçiniz");

// Creates and connects the widgets without touching the database. The boxes made by readOnly get
// their text from the draft or the site picker, and OKBtnClick does not read them back.
Tfrm_santiye_kaydi::Tfrm_santiye_kaydi(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("frm_santiye_kaydi"));
    setWindowTitle(QStringLiteral("ŞANTİYE KAYDI"));
    const auto readOnly = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    // A width of 0 sets no limit of its own; the two amount boxes use it and are checked as
    // numbers on saving instead.
    const auto editable = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (width > 0) e->setMaxLength(width);
        return e;
    };
    edt_projeno = readOnly("edt_projeno");
    edt_projeadi = readOnly("edt_projeadi");
    edt_carikod = readOnly("edt_carikod");
    edt_cariunvan = readOnly("edt_cariunvan");
    edt_islemtarihi = readOnly("edt_islemtarihi");
    edt_evrakno = readOnly("edt_evrakno");
    edt_islemturu = readOnly("edt_islemturu");
    edt_vadetarihi = readOnly("edt_vadetarihi");
    edt_santiyeturu = readOnly("edt_santiyeturu");
    btn_santiyeara = new QToolButton(this);
    btn_santiyeara->setText(QStringLiteral("..."));
    btn_santiyeara->setToolTip(QStringLiteral("Şantiye Bul"));
    cbx_evrakturu = new QComboBox(this);
    // The combo boxes are editable so that showRow can display a stored value that is not among
    // the offered ones; setEditText needs an editable box.
    cbx_evrakturu->setEditable(true);
    cbx_evrakturu->addItems({QStringLiteral("ALIM FATURASI"), QStringLiteral("SATIŞ FATURASI"),
                             QStringLiteral("GİDER FATURASI"), QStringLiteral("İŞÇİLİK"), QStringLiteral("NAKLİYE"),
                             QStringLiteral("HAMALİYE"), QStringLiteral("KOMİSYON"), QStringLiteral("MUHTELİF"),
                             QStringLiteral("TAHSİLAT")});
    cbx_parabirimi = new QComboBox(this);
    cbx_parabirimi->setEditable(true);
    cbx_parabirimi->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    cbx_kilit = new QComboBox(this);
    cbx_kilit->setEditable(true);
    cbx_kilit->addItems({QStringLiteral("E"), QStringLiteral("H")});
    edt_ekaciklama = editable("edt_ekaciklama", 40);
    edt_ozelkod1 = editable("edt_ozelkod1", 25);
    edt_ozelkod2 = editable("edt_ozelkod2", 25);
    edt_borc = editable("edt_borc", 0);
    edt_alacak = editable("edt_alacak", 0);
    edt_evrakdurumu = editable("edt_evrakdurumu", 15);
    edt_muhasebekodu = editable("edt_muhasebekodu", 15);
    mem_aciklama = new QPlainTextEdit(this);
    mem_aciklama->setObjectName(QStringLiteral("mem_aciklama"));
    mem_aciklama->setMaximumHeight(60);
    tbl_hareketler = new QTableWidget(this);
    tbl_hareketler->setObjectName(QStringLiteral("tbl_hareketler"));
    tbl_hareketler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_hareketler->setSelectionBehavior(QAbstractItemView::SelectRows);
    OKBtn = new QPushButton(QStringLiteral("Kaydı Onayla"), this);
    CancelBtn = new QPushButton(QStringLiteral("İptal"), this);

    auto* site = new QHBoxLayout;
    site->addWidget(edt_projeno);
    site->addWidget(edt_projeadi, 1);
    site->addWidget(btn_santiyeara);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(edt_cariunvan, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Şantiye"), site);
    form->addRow(QStringLiteral("Cari"), account);
    form->addRow(QStringLiteral("Evrak Tarihi"), edt_islemtarihi);
    form->addRow(QStringLiteral("Evrak No"), edt_evrakno);
    form->addRow(QStringLiteral("İşlem Türü"), edt_islemturu);
    form->addRow(QStringLiteral("Vade Tarihi"), edt_vadetarihi);
    form->addRow(QStringLiteral("Evrak Türü"), cbx_evrakturu);
    form->addRow(QStringLiteral("Acıklaması"), edt_ekaciklama);
    form->addRow(QStringLiteral("Şantiye Türü"), edt_santiyeturu);
    form->addRow(QStringLiteral("Özel kod 1"), edt_ozelkod1);
    form->addRow(QStringLiteral("Özel kod 2"), edt_ozelkod2);
    form->addRow(QStringLiteral("Borc"), edt_borc);
    form->addRow(QStringLiteral("Alacak"), edt_alacak);
    form->addRow(QStringLiteral("Para Birimi"), cbx_parabirimi);
    form->addRow(QStringLiteral("Aciklama"), mem_aciklama);
    form->addRow(QStringLiteral("Evrak Durumu"), edt_evrakdurumu);
    form->addRow(QStringLiteral("Muh.Kodu"), edt_muhasebekodu);
    form->addRow(QStringLiteral("Kilit"), cbx_kilit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch factor gives the spare height of the dialog to the table of movements.
    layout->addWidget(tbl_hareketler, 1);
    layout->addLayout(buttons);
    resize(640, 720);

    connect(btn_santiyeara, &QToolButton::clicked, this, &Tfrm_santiye_kaydi::btn_santiyearaClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &Tfrm_santiye_kaydi::CancelBtnClick);
}

Tfrm_santiye_kaydi::~Tfrm_santiye_kaydi() = default;

// Built anew for each call but on the default transaction of the database, so the draft, the list
// and the save all work in the same one.
SiteMovementPosting Tfrm_santiye_kaydi::posting() const
{
    return SiteMovementPosting(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
}

// Prepares the dialog without waiting for a show event, and opens the picker directly. Since
// prepare sets m_shown, a later show event neither loads again nor asks for the site a second
// time.
void Tfrm_santiye_kaydi::FormShow()
{
    if (m_shown) return;
    prepare();
    // A document's first posting asks for the site at once.
    if (m_draft.kind == SiteDraftKind::New) btn_santiyearaClick();
}

void Tfrm_santiye_kaydi::prepare()
{
    // Set before the loading, so a failed attempt counts as well: it is not repeated by the next
    // show event.
    m_shown = true;
    try {
        SiteMovementPosting p = posting();
        m_draft = p.draft(inputs);
        listDocumentRows();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        // Also drops a draft that was already taken when it was the listing of the rows that
        // failed, so the boxes do not show half a result.
        m_draft = SiteDraft{};
    }
    showRow();
    // With no document there is nothing to edit. The confirm and cancel buttons are not in the
    // list below, so the dialog can still be closed.
    const bool hasRow = m_draft.kind != SiteDraftKind::NoDocument;
    for (QWidget* w : {static_cast<QWidget*>(btn_santiyeara), static_cast<QWidget*>(cbx_evrakturu),
                       static_cast<QWidget*>(cbx_parabirimi), static_cast<QWidget*>(cbx_kilit),
                       static_cast<QWidget*>(edt_ekaciklama), static_cast<QWidget*>(edt_ozelkod1),
                       static_cast<QWidget*>(edt_ozelkod2), static_cast<QWidget*>(edt_borc),
                       static_cast<QWidget*>(edt_alacak), static_cast<QWidget*>(edt_evrakdurumu),
                       static_cast<QWidget*>(edt_muhasebekodu), static_cast<QWidget*>(mem_aciklama)})
        w->setEnabled(hasRow);
}

void Tfrm_santiye_kaydi::listDocumentRows()
{
    const QList<columns::RecordValues> rows = posting().documentRows(inputs);
    const columns::TableRecords& records = SiteMovementPosting::records();
    // clear() removes the cells and headers but keeps the table's dimensions, which is why both
    // counts are set again afterwards.
    tbl_hareketler->clear();
    tbl_hareketler->setColumnCount(static_cast<int>(std::size(kListColumns)));
    tbl_hareketler->setRowCount(static_cast<int>(rows.size()));
    QStringList captions;
    for (const char* c : kListColumns) captions << records.column(QString::fromLatin1(c))->caption;
    tbl_hareketler->setHorizontalHeaderLabels(captions);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < captions.size(); ++c) {
            const QString column = QString::fromLatin1(kListColumns[c]);
            // Debit and credit get the two-decimal pattern and a figure cell; the other columns
            // become plain text items.
            const bool amount = column == QLatin1String("BORC") || column == QLatin1String("ALACAK");
            // The record key is held in the row's key member and not among its values, so KAYITNO
            // is taken from there.
            const QVariant v =
                column == QLatin1String("KAYITNO") ? QVariant(rows[r].key) : rows[r].values.value(column);
            const QString text = shown(v, amount ? kAmountPattern : QString());
            tbl_hareketler->setItem(r, c, amount ? figureCell(text) : new QTableWidgetItem(text));
        }
}

// Overwrites every box with the draft, including anything typed since; it is therefore called
// once, from prepare.
void Tfrm_santiye_kaydi::showRow()
{
    const columns::RecordValues& row = m_draft.row;
    const auto text = [&row](const char* column) { return row.text(QString::fromLatin1(column)); };
    edt_projeno->setText(text("PROJENO"));
    edt_projeadi->setText(text("PROJEADI"));
    edt_santiyeturu->setText(text("SANTIYETURU"));
    edt_carikod->setText(text("CARIKOD"));
    edt_cariunvan->setText(text("CARIUNVAN"));
    edt_islemtarihi->setText(shown(row.values.value(QStringLiteral("ISLEMTARIHI"))));
    edt_vadetarihi->setText(shown(row.values.value(QStringLiteral("VADETARIHI"))));
    edt_evrakno->setText(text("EVRAKNO"));
    edt_islemturu->setText(text("ISLEMTURU"));
    cbx_evrakturu->setEditText(text("EVRAKTURU"));
    edt_ekaciklama->setText(text("EKACIKLAMA"));
    edt_ozelkod1->setText(text("OZELKOD1"));
    edt_ozelkod2->setText(text("OZELKOD2"));
    // The texts as displayed are remembered, because OKBtnClick compares the boxes with them to
    // tell whether an amount was edited.
    m_borcShown = shown(row.values.value(QStringLiteral("BORC")), kAmountPattern);
    m_alacakShown = shown(row.values.value(QStringLiteral("ALACAK")), kAmountPattern);
    edt_borc->setText(m_borcShown);
    edt_alacak->setText(m_alacakShown);
    cbx_parabirimi->setEditText(text("PARABIRIMI"));
    mem_aciklama->setPlainText(text("ACIKLAMA"));
    edt_evrakdurumu->setText(text("EVRAKDURUMU"));
    edt_muhasebekodu->setText(text("MUHASEBEKODU"));
    cbx_kilit->setEditText(text("KILIT"));
}

// Updates the draft row and then just the three site boxes. Calling showRow here would throw away
// what the user has already typed in the others.
void Tfrm_santiye_kaydi::applySite(const SiteChoice& site)
{
    SiteMovementPosting::chooseSite(m_draft.row, site);
    edt_projeno->setText(site.PROJENO);
    edt_projeadi->setText(site.PROJEADI);
    edt_santiyeturu->setText(site.SANTIYETURU);
    edt_evrakno->setFocus();
}

void Tfrm_santiye_kaydi::btn_santiyearaClick()
{
    if (m_draft.kind == SiteDraftKind::NoDocument) return;
    // A set callback takes the place of the picker window. When no site is chosen, the draft keeps
    // the one it had.
    const std::optional<SiteChoice> site = santiyeara ? santiyeara() : pickSite(m_session, m_messages, this);
    if (site) applySite(*site);
}

bool Tfrm_santiye_kaydi::OKBtnClick()
{
    // Nothing is written without a document; the dialog simply closes as accepted.
    if (m_draft.kind == SiteDraftKind::NoDocument) {
        accept();
        return true;
    }
    // A movement no site holds would count for none of them.
    if (m_draft.row.text(QStringLiteral("PROJENO")).trimmed().isEmpty()) {
        m_messages.warning(kNoSite);
        btn_santiyeara->setFocus();
        return false;
    }
    // The boxes are gathered in a copy, so a refused amount or a failed save leaves the draft
    // unchanged and the dialog open for another try.
    columns::RecordValues row = m_draft.row;
    row.set(QStringLiteral("EVRAKTURU"), cbx_evrakturu->currentText());
    row.set(QStringLiteral("EKACIKLAMA"), edt_ekaciklama->text());
    row.set(QStringLiteral("OZELKOD1"), edt_ozelkod1->text());
    row.set(QStringLiteral("OZELKOD2"), edt_ozelkod2->text());
    row.set(QStringLiteral("PARABIRIMI"), cbx_parabirimi->currentText());
    row.set(QStringLiteral("ACIKLAMA"), mem_aciklama->toPlainText());
    row.set(QStringLiteral("EVRAKDURUMU"), edt_evrakdurumu->text());
    row.set(QStringLiteral("MUHASEBEKODU"), edt_muhasebekodu->text());
    row.set(QStringLiteral("KILIT"), cbx_kilit->currentText());
    // An amount the user left alone keeps its exact value; the box shows it rounded.
    const std::pair<QLineEdit*, const QString*> amounts[] = {{edt_borc, &m_borcShown}, {edt_alacak, &m_alacakShown}};
    // A stored debit of 10.126 is displayed with two decimals. Left untouched, the text equals
    // m_borcShown and 10.126 stays in the row; parsing the box would have replaced it with the
    // rounded figure. The debit is checked first, so it gets the focus when both amounts are
    // wrong.
    for (const auto& [edit, before] : amounts) {
        if (edit->text() == *before) continue;
        // A box the user has emptied counts as 0 and is not parsed: clearing a debit of 250 saves
        // 0. A box that was blank from the start is skipped above, so its null stays null.
        bool ok = edit->text().trimmed().isEmpty();
        const double value = ok ? 0.0 : displayformat::parseNumber(edit->text(), &ok);
        if (!ok) {
            m_messages.warning(kAmountNotNumber);
            edit->setFocus();
            return false;
        }
        // The box itself decides the column, as the loop handles both amounts with the same code.
        row.set(edit == edt_borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK"), value);
    }
    try {
        // On a database error the message is shown and the typed values remain in the boxes.
        posting().save(row);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    // The draft takes over the new values only after the save has succeeded, so it does not hold a
    // row that was refused.
    m_draft.row = row;
    accept();
    return true;
}

void Tfrm_santiye_kaydi::CancelBtnClick()
{
    reject();
}

// Qt sends a show event each time the dialog appears, so m_shown limits the loading to the first
// one.
void Tfrm_santiye_kaydi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown) return;
    prepare();
    // The site picker of a first posting opens over the dialog once it stands
    // on the screen, and not at all when the dialog was closed first.
    if (m_draft.kind == SiteDraftKind::New)
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) btn_santiyearaClick();
        });
}

// Accepting, rejecting and closing the window all pass through here, so the inputs are dropped
// however the dialog ends. They are cleared before the base call, which emits finished; a handler
// of that signal already finds them empty.
void Tfrm_santiye_kaydi::done(int result)
{
    inputs.clear();
    QDialog::done(result);
}

}  // namespace nor::contracts
