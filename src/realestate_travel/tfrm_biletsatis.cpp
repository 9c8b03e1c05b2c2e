/*
 * Runs the ticket sales window: it lays out the entry boxes of a ticket, fills them from pickers
 * and saves or prints the record. The constructor builds the boxes first, then attaches picker
 * buttons, recalculation and double-clicks to them. Changes made by the program, whether a picked
 * party, a picked ticket card or a new price, are written as functions on a RecordValues and
 * passed to edit(). Listing, numbering, pricing and saving are left to TicketBook, and book()
 * makes one from the session whenever it is needed.
 */
#include "tfrm_biletsatis.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "distinctvaluequery.h"
#include "messages.h"
#include "reportoutputs.h"
#include "tfrm_stokadi_arama.h"
#include "windowcommand.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::realestate {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kEmptyList = QStringLiteral("<Gösterilecek kayıt yok. Yeni ikona basıp Bilet Girebilirsiniz.>");
const QString kSaveQuestion = QStringLiteral("Bu Bilet Bilgilerini Kaydetmek İstiyormusunuz ? ");
// RecordBoxes::add() recognises a switch by exactly these two letters in this order and then
// builds a list without typing. Another order or a third item would make it an ordinary editable
// list.
const QStringList kYesNo{QStringLiteral("E"), QStringLiteral("H")};

/// Leaving one of these boxes while the window is open prices the ticket again.
const QStringList kPriced{QStringLiteral("TOPLAMYOLCU"), QStringLiteral("FIYAT"), QStringLiteral("VERGILER"),
                          QStringLiteral("KDVORANI"), QStringLiteral("INDIRIMTUTARI")};

/// The list leaves out the company, the user, the change date and the counter's amounts.
const QStringList kHidden{QStringLiteral("SIRKETKODU"), QStringLiteral("KULLANICI"), QStringLiteral("DEGISTIRMETARIHI"),
                          QStringLiteral("TLTUTAR"),    QStringLiteral("USDTUTAR"),  QStringLiteral("EUROTUTAR"),
                          QStringLiteral("POUNDTUTAR")};

// The fixed choices of a column, or an empty list, for which RecordBoxes builds a line edit. Apart
// from the E/H switches the choices are suggestions, since those combo boxes also accept typed
// text.
QStringList itemsOf(const QString& column)
{
    if (column == QLatin1String("BILETURU"))
        return {QStringLiteral("OTOBUS"), QStringLiteral("UCAK"), QStringLiteral("GEMİ"), QStringLiteral("TREN")};
    if (column == QLatin1String("YONU")) return {QStringLiteral("TEK"), QStringLiteral("GİDİŞ-DÖNÜŞ")};
    if (column == QLatin1String("ODEMESEKLI"))
        return {QStringLiteral("NAKIT"), QStringLiteral("K.KARTI"), QStringLiteral("BANKA"), QStringLiteral("ACIK")};
    if (column == QLatin1String("CINSIYET")) return {QStringLiteral("KADIN"), QStringLiteral("ERKEK")};
    // The ending covers MUSTERICH, TASIYANCH and ACENTECH on the detail page. A new column whose
    // name ends in "CH" would become a switch too.
    if (column == QLatin1String("DIREKUCUS") || column == QLatin1String("ISCIMI") ||
        column.endsWith(QLatin1String("CH")))
        return kYesNo;
    return {};
}

/// Counts of passengers, the capacity, the age and the VAT rate show without a money pattern.
bool isCount(const QString& column)
{
    // The negated result is the `amount` argument of RecordBoxes::add(), which matters for number
    // columns only. A numeric YAS is therefore built as a Count and a numeric FIYAT as an Amount,
    // while a text column stays text either way.
    static const QStringList counts{"TASITKAPASITESI", "YETISKIN",    "COCUK", "BEBEK",   "OGRENCI", "GENC",
                                    "YASLI",           "TOPLAMYOLCU", "YAS",   "KDVORANI"};
    return counts.contains(column);
}

/// The labels of the entry boxes where the window words them other than the column's heading.
const QHash<QString, QString>& boxLabels()
{
    // Columns missing here, such as CARIUNVAN or NERDEN1, fall back to the table's caption, and to
    // the bare column name if the table does not know them.
    static const QHash<QString, QString> labels{
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
        {QStringLiteral("SEFERNO"), QStringLiteral("Sefer No")},
        {QStringLiteral("YONU"), QStringLiteral("Yönü")},
        {QStringLiteral("TASITBILGISI"), QStringLiteral("Taşıt Bilgisi")},
        {QStringLiteral("TASITKAPASITESI"), QStringLiteral("Taşıt Kapasitesi")},
        {QStringLiteral("BILETKODU"), QStringLiteral("Bilet Kodu")},
        {QStringLiteral("BILETADI"), QStringLiteral("Bilet Adı")},
        {QStringLiteral("TASIYANFIRMAKODU"), QStringLiteral("Tasiyan Firma")},
        {QStringLiteral("ACENTECARIKOD"), QStringLiteral("Acente")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Müşteri")},
        {QStringLiteral("TASIYANTUTAR"), QStringLiteral("Tasiyan Tutar:")},
        {QStringLiteral("ACENTETUTAR"), QStringLiteral("Acente Tutar:")},
        {QStringLiteral("DIREKUCUS"), QStringLiteral("DirekUcus:")},
        {QStringLiteral("SINIFI"), QStringLiteral("Sınıfı")},
        {QStringLiteral("ISCIMI"), QStringLiteral("İşçimi:")},
        {QStringLiteral("KOLTUKBILGISI"), QStringLiteral("Koltuklar")},
        {QStringLiteral("TOPLAMYOLCU"), QStringLiteral("Toplam Yolcu")},
        {QStringLiteral("ODEMESEKLI"), QStringLiteral("Ödeme Şekli:")},
        {QStringLiteral("BILETACIKLAMA"), QStringLiteral("Bilet Acıklama")},
        {QStringLiteral("SAAT"), QStringLiteral("Saat:")},
        {QStringLiteral("PNRNO"), QStringLiteral("Pnrno:")},
        {QStringLiteral("ACENTEFIYATI"), QStringLiteral("Acente Fiyatı")},
        {QStringLiteral("GELISFIYATI"), QStringLiteral("Geliş Fiyatı:")},
        {QStringLiteral("BILETURU"), QStringLiteral("Bilet Türü:")},
        {QStringLiteral("REZERVASYONNO"), QStringLiteral("Rezervasyon no:")},
        {QStringLiteral("BILETNO"), QStringLiteral("Bilet no:")},
        {QStringLiteral("KAYITTARIHI"), QStringLiteral("Kayıt Tarihi:")},
        {QStringLiteral("ODEMEKIMEYAPILACAK"), QStringLiteral("Ödeme Kime Yapılacak:")},
        {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı:")},
        {QStringLiteral("YAS"), QStringLiteral("Yaş:")},
        {QStringLiteral("DTARIHI"), QStringLiteral("Doğum Tarihi:")},
        {QStringLiteral("TEL"), QStringLiteral("Tel:")},
        {QStringLiteral("EMAIL"), QStringLiteral("E-Mail:")},
        {QStringLiteral("TCKIMLIKNO"), QStringLiteral("Tckimlik No:")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama ")},
        {QStringLiteral("FIYAT"), QStringLiteral("Bilet Fiyatı")},
        {QStringLiteral("VERGILER"), QStringLiteral("Vergiler")},
        {QStringLiteral("KDVTUTARI"), QStringLiteral("Kdv Tutarı")},
        {QStringLiteral("INDIRIMTUTARI"), QStringLiteral("İndirim")},
        {QStringLiteral("TOPLAM"), QStringLiteral("Toplam Tutar")},
        {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam")},
        {QStringLiteral("MUSTERICH"), QStringLiteral("Müşteri CH:")},
        {QStringLiteral("TASIYANCH"), QStringLiteral("Taşıyan CH:")},
        {QStringLiteral("ACENTECH"), QStringLiteral("Acente CH:")}};
    return labels;
}

}  // namespace

// This is called while the base class is still being constructed, so it must not touch any member
// of the window.
shell::ModuleWindowDefinition Tfrm_biletsatis::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = TicketBook::kModule;
    d.windowKey = TicketBook::kModule;
    d.caption = QStringLiteral("BİLET SATIŞ");
    d.texts.saveWhileLocked = QStringLiteral("Kilitli Bilet Ekranında  Değişiklik Yapmak İiçin Değiştir'e Basınız.");
    d.texts.saved = TicketBook::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Bilet Kaydını Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_biletsatis::Tfrm_biletsatis(shell::Session& session, Messages& messages, QWidget* parent)
    : BookingWindow(session, messages, windowDefinition(), TicketBook::records(), parent),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(kWindowClass);
    m_namedRights = true;
    lbl_kilit->setToolTip(QStringLiteral("Kilitli Bilet Ekranında  Değişiklik Yapmak İiçin Değiştir'e Basınız."));
    addTabs();

    QWidget* general = page(QStringLiteral("Genel"));
    auto* columnsRow = new QHBoxLayout(general);
    // Builds one titled group, with a labelled box for each column in the order given, and places
    // it beside the groups before it. Equal stretch shares the width evenly among the groups. The
    // form is returned so that picker buttons can be added to its rows afterwards.
    const auto group = [&](const QString& title, const QStringList& columns) {
        auto* box = new QGroupBox(title, general);
        auto* form = new QFormLayout(box);
        form->setVerticalSpacing(3);
        for (const QString& c : columns)
            form->addRow(boxLabels().value(c, m_boxes.caption(c)), m_boxes.add(box, c, itemsOf(c), !isCount(c)));
        columnsRow->addWidget(box, 1);
        return form;
    };
    // A code box with its picker button beside it, in place of the plain box in its row.
    const auto withButton = [&](QFormLayout* form, const QString& column, QPushButton*& button, const char* name,
                                const QString& hint) { button = addPickerButton(form, column, name, hint); };
    QFormLayout* ticket =
        group(QStringLiteral("Bilet Bilgisi"), {"BILETNO", "BILETURU", "KAYITTARIHI", "SAAT", "PNRNO", "REZERVASYONNO",
                                                "BILETKODU", "BILETADI", "SEFERNO", "TASITBILGISI", "TASITKAPASITESI"});
    // The row of BILETKODU must exist by now, as the button joins the box that group() has just
    // made. The call also sets btn_biletara, which is connected further down.
    withButton(ticket, QStringLiteral("BILETKODU"), btn_biletara, "btn_biletara", QStringLiteral("Bilet Ara"));
    group(QStringLiteral("Güzergah"), {"YONU", "NERDEN1", "NEREYE1", "TARIHI1", "SAATI1", "NERDEN2", "NEREYE2",
                                       "TARIHI2", "SAATI2", "SINIFI", "DIREKUCUS", "ISCIMI", "KOLTUKBILGISI"});
    QFormLayout* customer =
        group(QStringLiteral("Müşteri Bilgisi"),
              {"CARIKOD", "CARIUNVAN", "TCKIMLIKNO", "EMAIL", "TEL", "DTARIHI", "YAS", "ADISOYADI", "CINSIYET",
               "ACENTECARIKOD", "ACENTECARIUNVAN", "TASIYANFIRMAKODU", "TASIYANFIRMAUNVANI"});
    // The three party codes sit in one form, so a single group() call has to come before these
    // buttons.
    withButton(customer, QStringLiteral("CARIKOD"), btn_musteriara, "btn_musteriara", QStringLiteral("Müşteri Ara"));
    withButton(customer, QStringLiteral("ACENTECARIKOD"), btn_acenteara, "btn_acenteara", QStringLiteral("Acente Ara"));
    withButton(customer, QStringLiteral("TASIYANFIRMAKODU"), btn_tasiyanara, "btn_tasiyanara",
               QStringLiteral("Taşıyan Firma Ara"));
    group(QStringLiteral("Fiyat Bilgisi"),
          {"YETISKIN", "COCUK", "BEBEK", "OGRENCI", "GENC", "YASLI", "TOPLAMYOLCU", "FIYAT", "TOPLAM", "VERGILER",
           "KDVORANI", "KDVTUTARI", "INDIRIMTUTARI", "GENELTOPLAM", "ODEMESEKLI", "BILETACIKLAMA", "ACIKLAMA"});
    // These boxes are already built, so the call changes how later fills show them and how read()
    // parses them: as "HH:mm" text and as a time on the stored day. It has to happen before the
    // first row is shown.
    m_boxes.setKind(QStringLiteral("SAAT"), RecordBoxes::Kind::Time);
    m_boxes.setKind(QStringLiteral("SAATI1"), RecordBoxes::Kind::Time);
    m_boxes.setKind(QStringLiteral("SAATI2"), RecordBoxes::Kind::Time);

    QWidget* detail = page(QStringLiteral("Detay"));
    auto* detailRow = new QHBoxLayout(detail);
    auto* detailForm = new QFormLayout;
    // Boxes on this page join the same RecordBoxes as those of the general page, so one fill() or
    // read() covers both pages.
    for (const QString& c :
         {QStringLiteral("ODEMEKIMEYAPILACAK"), QStringLiteral("ACENTEFIYATI"), QStringLiteral("GELISFIYATI"),
          QStringLiteral("TASIYANTUTAR"), QStringLiteral("ACENTETUTAR"), QStringLiteral("MUSTERICH"),
          QStringLiteral("TASIYANCH"), QStringLiteral("ACENTECH")})
        detailForm->addRow(boxLabels().value(c, m_boxes.caption(c)), m_boxes.add(detail, c, itemsOf(c), !isCount(c)));
    // With stretches of 1 and 2 the form takes about a third of the page, and the rest stays
    // empty.
    detailRow->addLayout(detailForm, 1);
    detailRow->addStretch(2);

    // Connected only now, because the button pointers are set by the withButton calls above. The
    // handlers stay connected while the record is locked; pickTicket() and pickParty() check the
    // lock themselves.
    connect(btn_biletara, &QPushButton::clicked, this, [this] { pickTicket(); });
    connect(btn_musteriara, &QPushButton::clicked, this, [this] { pickParty(Party::Customer); });
    connect(btn_acenteara, &QPushButton::clicked, this, [this] { pickParty(Party::Agency); });
    connect(btn_tasiyanara, &QPushButton::clicked, this, [this] { pickParty(Party::Carrier); });
    // Runs on leaving a box, not on each keystroke, so a half-typed figure is not priced.
    onLeaving(kPriced, [this] { recompute(); });
    // The boxes exist already and are watched at once. BILETURU, YONU and ODEMESEKLI are editable
    // combo boxes, where the double-click is caught on the typing line. One handler serves all
    // these columns, as the column name comes with the call.
    m_boxes.onDoubleClick(
        {QStringLiteral("SEFERNO"), QStringLiteral("TASITBILGISI"), QStringLiteral("BILETURU"), QStringLiteral("YONU"),
         QStringLiteral("NERDEN1"), QStringLiteral("NERDEN2"), QStringLiteral("NEREYE1"), QStringLiteral("NEREYE2"),
         QStringLiteral("SINIFI"), QStringLiteral("ODEMESEKLI")},
        [this](const QString& column) { pickEarlierValue(column); });
    buildCommands();
    followLock();
}

Tfrm_biletsatis::~Tfrm_biletsatis() = default;

// Puts printing in two places, the command bar and the "İşlemler" menu, both leading to
// printTicket(), so the check of the right lives there and not in the commands.
void Tfrm_biletsatis::buildCommands()
{
    shell::CommandBar* bar =
        startCommandBar({QStringLiteral("Yeni"), QStringLiteral("Değiştir F4"), QStringLiteral("İptal F3"),
                         QStringLiteral("Sil"), QStringLiteral("Kayit Sil Ctrl+Del")});
    btn_yazdir = barButton(bar, "btn_yazdir", QStringLiteral("Bileti Yazdır"), {}, [this] { printTicket(); });
    finishCommandBar(bar, QStringLiteral("Kapat Ctrl+K"), false);
    auto* tools = new QMenu(QStringLiteral("İşlemler"), this);
    tools->addAction(ExceleAktar1);
    shell::addWindowCommand(this, tools, QStringLiteral("Bileti Yazdır"), QKeySequence(), [this] { printTicket(); });
    // Diger1 is the anchor: the new menu goes directly before it, so that menu must already be in
    // the menu bar.
    menuBar->insertMenu(Diger1->menuAction(), tools);
}

// A new TicketBook is made for each call, with the rights as rights() reports them at that moment.
// Nothing may rely on state kept in it from one call to the next.
TicketBook Tfrm_biletsatis::book() const
{
    return TicketBook(m_session.db, m_session.ctx, rights());
}

// The list is opened before the window is maximized. Adding the flag to the current state keeps
// the other window state flags as they are.
void Tfrm_biletsatis::loadData()
{
    openList();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Opens the list of tickets afresh and, for a key above 0, moves to that record; with 0 the row
// stays where opening left it. A DbError at any step is shown as a message and skips the steps
// after it, so after a failed opening rowChanged() is not called.
void Tfrm_biletsatis::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        captionList(kHidden);
        if (dataset().isEmpty()) statusBar->showMessage(kEmptyList);
        // Comes after locate(), so that it works on the row that was asked for and not on the
        // first one.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Takes the next record number and shows an empty ticket under it. The number is fetched before
// the boxes are touched, so if that fails, the error is reported and the boxes keep what they
// showed.
RecordOutcome Tfrm_biletsatis::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    m_boxes.fill(book().newTicket(key));
    PageControl1->setCurrentIndex(0);
    return RecordOutcome::ok();
}

// Fills the ticket's customer, agency or carrier from a chosen account card. The result is false,
// with the ticket unchanged, when the record is locked or nothing was chosen; otherwise it is what
// edit() returns.
bool Tfrm_biletsatis::pickParty(Party party)
{
    if (isRecordLocked()) return false;
    const QString caption = party == Party::Carrier  ? QStringLiteral("TAŞIYAN FİRMA")
                            : party == Party::Agency ? QStringLiteral("ACENTE")
                                                     : QStringLiteral("MÜŞTERİ BUL");
    std::optional<PickedCard> card;
    // When the pickAccount member is set, it replaces the dialog and receives just the caption. It
    // must return a card with the same column names that the dialog branch copies below.
    if (pickAccount) {
        card = pickAccount(caption);
    } else {
        accounts::AccountPickRequest request;
        request.caption = caption;
        if (const auto chosen = accounts::pickAccount(m_session, messages(), this, request)) {
            card = PickedCard{};
            // Only these fields reach the ticket. A further field needs its name here as well as a
            // line in the switch, or it would arrive empty.
            for (const char* c : {"CARIKOD", "FIRMA_ADI", "TCKIMLIKNO", "CEP_TEL", "E_MAIL"})
                card->insert(QString::fromLatin1(c), chosen->row.value(QString::fromLatin1(c)));
        }
    }
    if (!card) return false;
    // An empty field of the card gives empty text, which still overwrites the ticket: choosing a
    // customer without a phone number clears TEL.
    const auto at = [&card](const char* c) { return card->value(QString::fromLatin1(c)).toString().trimmed(); };
    return edit([&](RecordValues& r) {
        switch (party) {
            case Party::Carrier:
                r.set(QStringLiteral("TASIYANFIRMAUNVANI"), at("FIRMA_ADI"));
                r.set(QStringLiteral("TASIYANFIRMAKODU"), at("CARIKOD"));
                break;
            case Party::Agency:
                r.set(QStringLiteral("ACENTECARIUNVAN"), at("FIRMA_ADI"));
                r.set(QStringLiteral("ACENTECARIKOD"), at("CARIKOD"));
                break;
            // The customer brings contact data along with name and code. Boxes such as DTARIHI,
            // YAS and ADISOYADI are not touched and keep what was entered for an earlier customer.
            case Party::Customer:
                r.set(QStringLiteral("CARIUNVAN"), at("FIRMA_ADI"));
                r.set(QStringLiteral("CARIKOD"), at("CARIKOD"));
                r.set(QStringLiteral("TCKIMLIKNO"), at("TCKIMLIKNO"));
                r.set(QStringLiteral("TEL"), at("CEP_TEL"));
                r.set(QStringLiteral("EMAIL"), at("E_MAIL"));
                break;
        }
    });
}

// Takes code, name, prices and VAT rate from a stock card. They replace what the ticket held,
// including a price typed by hand. A locked record or a cancelled choice leaves the ticket as it
// is and returns false.
bool Tfrm_biletsatis::pickTicket()
{
    if (isRecordLocked()) return false;
    const std::optional<PickedCard> card = chooseTicketCard(pickStock);
    if (!card) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("BILETKODU"), card->value(QStringLiteral("STOKNO")).toString().trimmed());
        r.set(QStringLiteral("BILETADI"), card->value(QStringLiteral("MALZEMEADI")).toString().trimmed());
        // An empty price counts as 0.
        r.set(QStringLiteral("FIYAT"), card->value(QStringLiteral("SATISFIYATI1")).toDouble());
        // The purchase price and the VAT rate are converted like the sale price, so an empty one
        // is also stored as 0 and not as a missing value.
        r.set(QStringLiteral("GELISFIYATI"), card->value(QStringLiteral("ALISFIYATI1")).toDouble());
        r.set(QStringLiteral("KDVORANI"), card->value(QStringLiteral("KDV")).toDouble());
    });
}

// The table name tells the helper where to look up values; the column comes from the
// double-clicked box, so that box's name must be a column of this table.
bool Tfrm_biletsatis::pickEarlierValue(const QString& column)
{
    return takeEarlierValueOf(QStringLiteral("BILETSATIS"), column);
}

// Prices the ticket in place through TicketBook::price(), which gets nothing but the row and so
// needs no book or database here. The lock is checked first, because leaving a box also happens
// while a record is merely being viewed.
bool Tfrm_biletsatis::recompute()
{
    if (isRecordLocked()) return false;
    return edit([](RecordValues& r) { TicketBook::price(r); });
}

// The right is checked before the record, so a user without it gets the warning even when the list
// is empty. Without a record the method returns false and gives no message of its own.
bool Tfrm_biletsatis::printTicket()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord()) return false;
    // The key is that of the list's current row, and the layout is fed by a query for that key.
    // Text typed into the boxes is not passed on to the printout.
    const qint64 key = dataset().asInteger(QStringLiteral("KAYITNO"));
    return outputs().printLayout(kLayout, book().one(key));
}

// saveAsked() receives the question and the function that does the saving, and its outcome is
// returned unchanged. isNew is captured by value and handed on to TicketBook::save() together with
// the ticket.
RecordOutcome Tfrm_biletsatis::saveRecord(bool isNew)
{
    return saveAsked(kSaveQuestion, [this, isNew](const RecordValues& ticket) { return book().save(ticket, isNew); });
}

}  // namespace nor::realestate
