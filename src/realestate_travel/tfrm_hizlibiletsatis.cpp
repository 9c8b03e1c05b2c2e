/*
 * Runs a ticket counter window in which the lists, the day's totals and the cash transfers go
 * through CounterTicketSale objects, built afresh for each call from the session, the rights and
 * the picked cash box. The constructor builds the entry boxes, the command bar and the bottom
 * panel; loadData then puts today into two day boxes and opens the day list. Both list buttons end
 * in openList, which keeps its statement in m_list so that reopen can run the same list again. The
 * totals table mirrors m_totals row by row, and a transfer takes the row selected there together
 * with the day read from the box.
 */
#include "tfrm_hizlibiletsatis.h"

#include "cashboxchoice.h"
#include "cashboxes.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "displayformat.h"
#include "distinctvaluequery.h"
#include "messages.h"
#include "tfrm_stokadi_arama.h"
#include "ticketbook.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::realestate {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kSaveQuestion = QStringLiteral("Bu Bilet Bilgilerini Kaydetmek İstiyormusunuz ? ");
// Used by money() for the footer sums and the totals table alike; the amount cells of the list get
// their own pattern in openList.
const QString kAmountPattern = QStringLiteral("#,###.00");

/// The list's columns in their order, with their headings in capitals as
/// the office reads them (the kind in two words beside "BILET NO" and
/// "BILET ADI"); the others stay hidden.
const QList<std::pair<const char*, const char*>> kListColumns = {
    {"KAYITNO", "K.NO"},       {"KAYITTARIHI", "TARIHI"}, {"BILETURU", "BILET TURU"}, {"BILETNO", "BILET NO"},
    {"BILETADI", "BILET ADI"}, {"TOPLAMYOLCU", "ADET"},   {"TLTUTAR", "TL"},          {"USDTUTAR", "USD$"},
    {"EUROTUTAR", "EURO€"},    {"POUNDTUTAR", "POUND"},   {"KULLANICI", "KULLANICI"}, {"DEGISTIRMETARIHI", "D.TARIHI"}};

// The box holds plain text. Its date is worked out when a handler reads it back through
// shell::typedinput, and the handlers stop when no date comes out.
QLineEdit* dateBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    makeTypedBox(e);
    e->setMaximumWidth(110);
    return e;
}

// The first item added to an empty combo box becomes the current one. With withEmpty that is the
// blank entry, so cmb_islemturu starts without a kind, while cmb_tur starts on kIncome.
QComboBox* kindBox(QWidget* parent, const char* name, bool withEmpty)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    if (withEmpty) c->addItem(QString());
    c->addItems({CounterTicketSale::kIncome, CounterTicketSale::kExpense});
    return c;
}

QString money(double v)
{
    return displayformat::formatNumber(v, kAmountPattern);
}

}  // namespace

// Static because the constructor passes the result to the base class, before this object's own
// members exist.
shell::ModuleWindowDefinition Tfrm_hizlibiletsatis::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("biletsatis");
    d.windowKey = QStringLiteral("hizlibiletsatis");
    d.caption = QStringLiteral("Hızlı Bilet Satış");
    d.texts.deleteQuestion = QStringLiteral("Bu Satırı Silmek İstiyormusunuz ? ");
    d.texts.saved = QStringLiteral("BİLET BAŞARIYLA KAYDEDİLDİ.");
    return d;
}

Tfrm_hizlibiletsatis::Tfrm_hizlibiletsatis(shell::Session& session, Messages& messages, QWidget* parent)
    : BookingWindow(session, messages, windowDefinition(), TicketBook::records(), parent)
{
    setObjectName(kWindowClass);
    m_namedRights = true;
    // The order counts: buildEntry fills m_boxes before onDoubleClick names two of its columns,
    // and followLock takes btn_getir and btn_listele, whose pointers hold nothing usable until
    // buildCommands and buildBottom have run.
    buildEntry();
    buildCommands();
    buildBottom();
    m_boxes.onDoubleClick({QStringLiteral("BILETADI"), QStringLiteral("ACIKLAMA")},
                          [this](const QString& column) { pickEarlierValue(column); });
    followLock({btn_getir, btn_listele});
}

Tfrm_hizlibiletsatis::~Tfrm_hizlibiletsatis() = default;

void Tfrm_hizlibiletsatis::buildEntry()
{
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(6, 4, 6, 4);
    const QList<std::pair<const char*, QString>> boxes = {
        {"KAYITTARIHI", QStringLiteral("Tarih")}, {"BILETURU", QStringLiteral("İslem Türü")},
        {"BILETNO", QStringLiteral("Bilet No")},  {"BILETADI", QStringLiteral("Bilet Adı")},
        {"TOPLAMYOLCU", QStringLiteral("Adet")},  {"ACIKLAMA", QStringLiteral("Açıklama")},
        {"TLTUTAR", QStringLiteral("TL")},        {"USDTUTAR", QStringLiteral("Usd $")},
        {"EUROTUTAR", QStringLiteral("Euro £")},  {"POUNDTUTAR", QStringLiteral("Pound")}};
    int i = 0;
    // The boxes run down five rows and then start a second block three grid columns further right.
    // TLTUTAR has i = 6, so its row is 6 % 5 = 1 and its column (6 / 5) * 3 = 3: the label stands
    // in column 3 and the box in column 4. An eleventh entry would open a third block at column 6,
    // which has no stretch set below.
    for (const auto& [column, caption] : boxes) {
        const QString c = QString::fromLatin1(column);
        const QStringList items = c == QLatin1String("BILETURU")
                                      ? QStringList{CounterTicketSale::kIncome, CounterTicketSale::kExpense}
                                      : QStringList{};
        // The last argument is false for the passenger count alone, which is a plain number and
        // takes no money pattern.
        QWidget* box = m_boxes.add(panel, c, items, c != QLatin1String("TOPLAMYOLCU"));
        const int row = i % 5;
        const int col = (i / 5) * 3;
        form->addWidget(new QLabel(caption, panel), row, col);
        // The ticket name shares its grid cell with the search button, so the two go into a row
        // layout of their own and the other boxes keep their places.
        if (c == QLatin1String("BILETADI")) {
            auto* line = new QHBoxLayout;
            line->addWidget(box, 1);
            btn_biletara = new QPushButton(QStringLiteral("..."), panel);
            btn_biletara->setObjectName(QStringLiteral("btn_biletara"));
            btn_biletara->setToolTip(QStringLiteral("Bilet Ara"));
            // In a dialog an auto-default button becomes the one Enter presses as soon as it has
            // the focus; switching this off leaves Enter to btn_hesapla, the default button.
            btn_biletara->setAutoDefault(false);
            btn_biletara->setMaximumWidth(32);
            connect(btn_biletara, &QPushButton::clicked, this, [this] { pickTicket(); });
            line->addWidget(btn_biletara);
            form->addLayout(line, row, col + 1);
        } else {
            form->addWidget(box, row, col + 1);
        }
        ++i;
    }
    // Columns 1 and 4 hold the boxes of the two blocks, so they share the spare width and the
    // labels stay narrow.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(4, 1);
}

void Tfrm_hizlibiletsatis::buildCommands()
{
    shell::CommandBar* bar =
        startCommandBar({QStringLiteral("Yeni"), QStringLiteral("Değiştir  F4"), QStringLiteral("İptal  F3"),
                         QStringLiteral("Sil"), QStringLiteral("Kayit Sil  Ctrl+Del")});
    // The kind and day on the toolbar serve twice: GetirClick lists by them, and newRecord writes
    // them into a new line.
    cmb_tur = kindBox(bar, "cmb_tur", false);
    bar->addControl(cmb_tur);
    edt_listetarihi = dateBox(bar, "edt_listetarihi");
    bar->addControl(edt_listetarihi);
    btn_getir = barButton(bar, "btn_getir", QStringLiteral("Getir"), {}, [this] { GetirClick(); });
    cmb_hizlimenu = finishCommandBar(bar, QStringLiteral("Kapat   Crtl+K"), true);
}

void Tfrm_hizlibiletsatis::buildBottom()
{
    lbl_toplam = new QLabel(this);
    lbl_toplam->setObjectName(QStringLiteral("lbl_toplam"));
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnl_alt"));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);

    auto* range = new QGroupBox(QStringLiteral("Listele"), bottom);
    auto* rangeForm = new QFormLayout(range);
    edt_tarih1 = dateBox(range, "edt_tarih1");
    edt_tarih2 = dateBox(range, "edt_tarih2");
    edt_biletadi = new QLineEdit(range);
    edt_biletadi->setObjectName(QStringLiteral("edt_biletadi"));
    // The blank first entry lets the range list be asked for without naming a kind; ListeleClick
    // passes the text on as it stands.
    cmb_islemturu = kindBox(range, "cmb_islemturu", true);
    rangeForm->addRow(QStringLiteral("Tarih 1"), edt_tarih1);
    rangeForm->addRow(QStringLiteral("Tarih 2"), edt_tarih2);
    rangeForm->addRow(QStringLiteral("Bilet Adı"), edt_biletadi);
    rangeForm->addRow(QStringLiteral("İslem Türü"), cmb_islemturu);
    btn_listele = new QPushButton(QStringLiteral("Listele"), range);
    btn_listele->setObjectName(QStringLiteral("btn_listele"));
    btn_listele->setAutoDefault(false);
    connect(btn_listele, &QPushButton::clicked, this, [this] { ListeleClick(); });
    rangeForm->addRow(QString(), btn_listele);
    row->addWidget(range);

    auto* day = new QGroupBox(QStringLiteral("Günlük Toplamlar"), bottom);
    auto* dayRow = new QHBoxLayout(day);
    auto* dayLeft = new QVBoxLayout;
    edt_toplamtarihi = dateBox(day, "edt_toplamtarihi");
    dayLeft->addWidget(edt_toplamtarihi);
    btn_hesapla = new QPushButton(QStringLiteral("Hesapla"), day);
    btn_hesapla->setObjectName(QStringLiteral("btn_hesapla"));
    // The window's default button: Enter in the day box computes.
    btn_hesapla->setDefault(true);
    connect(btn_hesapla, &QPushButton::clicked, this, [this] { HesaplaClick(); });
    connect(edt_toplamtarihi, &QLineEdit::returnPressed, this, [this] { HesaplaClick(); });
    dayLeft->addWidget(btn_hesapla);
    dayLeft->addStretch(1);
    dayRow->addLayout(dayLeft);
    grd_toplamlar = new QTableWidget(0, 5, day);
    grd_toplamlar->setObjectName(QStringLiteral("grd_toplamlar"));
    grd_toplamlar->setHorizontalHeaderLabels({QStringLiteral("Tür"), QStringLiteral("TL"), QStringLiteral("USD"),
                                              QStringLiteral("EURO"), QStringLiteral("POUND")});
    grd_toplamlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_toplamlar->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_toplamlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_toplamlar->verticalHeader()->hide();
    grd_toplamlar->setMaximumHeight(130);
    dayRow->addWidget(grd_toplamlar, 1);
    auto* transfers = new QVBoxLayout;
    btn_geliraktar = new QPushButton(QStringLiteral("Gelirleri Kasaya Aktar"), day);
    btn_geliraktar->setObjectName(QStringLiteral("btn_geliraktar"));
    btn_geliraktar->setAutoDefault(false);
    // Both transfer buttons run transferClick and differ only in the kind they pass.
    connect(btn_geliraktar, &QPushButton::clicked, this, [this] { transferClick(CounterTicketSale::kIncome); });
    btn_gideraktar = new QPushButton(QStringLiteral("Giderleri Kasaya Aktar"), day);
    btn_gideraktar->setObjectName(QStringLiteral("btn_gideraktar"));
    btn_gideraktar->setAutoDefault(false);
    connect(btn_gideraktar, &QPushButton::clicked, this, [this] { transferClick(CounterTicketSale::kExpense); });
    transfers->addWidget(btn_geliraktar);
    transfers->addWidget(btn_gideraktar);
    transfers->addStretch(1);
    dayRow->addLayout(transfers);
    row->addWidget(day, 1);

    // The cast is unchecked and holds as long as the frame's top layout is a QVBoxLayout.
    // bodyPosition() is asked again for the second widget, after the first has gone in.
    auto* main = static_cast<QVBoxLayout*>(layout());
    main->insertWidget(bodyPosition(), lbl_toplam);
    main->insertWidget(bodyPosition(), bottom);
}

// Returns a new object by value, so a change made to one result does not reach the next call. What
// has to last between calls, such as the cash box, must be kept in this window and handed over
// here.
CounterTicketSale Tfrm_hizlibiletsatis::counter() const
{
    CounterTicketSale sale(m_session.db, m_session.ctx, rights());
    sale.setCashBox(m_cashBox);
    return sale;
}

void Tfrm_hizlibiletsatis::loadData()
{
    // The text has to be in edt_listetarihi before GetirClick runs, because GetirClick reads the
    // day back from the box. With cmb_tur still on its first item, the window opens on today's
    // income lines. The two boxes of the range stay empty.
    const QString today = displayformat::formatDate(QDate::currentDate());
    edt_toplamtarihi->setText(today);
    edt_listetarihi->setText(today);
    GetirClick();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_hizlibiletsatis::openList(const columns::ListStatement& list, qint64 key)
{
    try {
        // Kept before the query runs, so even a statement that fails is the one reopen repeats.
        // Called from reopen, list is m_list itself and the assignment changes nothing.
        m_list = list;
        // The amounts with their kuruş, as the footer shows them.
        for (const char* column : {"TLTUTAR", "USDTUTAR", "EUROTUTAR", "POUNDTUTAR"})
            dataset().setDisplayFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
        list.openIn(dataset());
        // The footer covers the whole result.
        dataset().fetchAll();
        // Key 0, the default, means there is no record to return to; reopen passes the key of the
        // one that should be current again.
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
            for (const auto& [column, caption] : kListColumns)
                model->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
        QHeaderView* header = grid->horizontalHeader();
        QStringList shown;
        int place = 0;
        // A column missing from the result takes no place, so the ones after it close up: without
        // KAYITTARIHI, BILETURU moves to place 1 instead of 2. moveSection wants the present
        // visual position, which earlier moves may have changed, hence visualIndex is asked at
        // each step.
        for (const auto& [column, caption] : kListColumns) {
            const int logical = dataset().fieldIndex(QString::fromLatin1(column));
            if (logical < 0) continue;
            header->moveSection(header->visualIndex(logical), place++);
            shown << QString::fromLatin1(column);
        }
        // Each column is set to hidden or visible, so one hidden by an earlier list comes back
        // when it belongs here. The names are compared with exact case against those in
        // kListColumns.
        for (int c = 0; c < dataset().fieldCount(); ++c)
            grid->setColumnHidden(c, !shown.contains(dataset().fieldInfo(c).name));
        showTotals();
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_hizlibiletsatis::showTotals()
{
    Dataset& ds = dataset();
    // Adds up the rows the dataset has loaded, which is why openList calls fetchAll first. A
    // column missing from the result gives 0, and a null or non-numeric value adds 0.
    const auto sum = [&ds](const char* column) {
        const int c = ds.fieldIndex(QString::fromLatin1(column));
        double total = 0.0;
        if (c >= 0)
            for (int i = 0; i < ds.rowCount(); ++i) total += ds.value(i, c).toDouble();
        return total;
    };
    // The row count fills %1; the five sums then fill %2 to %6 in a single pass, so their order in
    // the call has to follow the order of the labels.
    lbl_toplam->setText(QStringLiteral("Satır: %1     ADET: %2     TL: %3     USD$: %4     EURO€: %5     POUND: %6")
                            .arg(ds.rowCount())
                            .arg(displayformat::formatNumber(sum("TOPLAMYOLCU"), QStringLiteral("#,##0.##")),
                                 money(sum("TLTUTAR")), money(sum("USDTUTAR")), money(sum("EUROTUTAR")),
                                 money(sum("POUNDTUTAR"))));
}

// False means that the box gave no date. A failing query is reported inside openList and does not
// change the result.
bool Tfrm_hizlibiletsatis::GetirClick()
{
    const std::optional<QDate> day = shell::typedinput::date(edt_listetarihi, messages());
    if (!day) return false;
    openList(counter().dayList(cmb_tur->currentText(), *day));
    return true;
}

bool Tfrm_hizlibiletsatis::ListeleClick()
{
    // The dates come back in the order of the boxes, so index 0 is edt_tarih1 and index 1 is
    // edt_tarih2; the list is not opened unless both can be read.
    const std::optional<QList<QDate>> days = shell::typedinput::dates({edt_tarih1, edt_tarih2}, messages());
    if (!days) return false;
    openList(counter().rangeList(days->at(0), days->at(1), edt_biletadi->text(), cmb_islemturu->currentText()));
    return true;
}

bool Tfrm_hizlibiletsatis::HesaplaClick()
{
    const std::optional<QDate> day = shell::typedinput::date(edt_toplamtarihi, messages());
    if (!day) return false;
    // When the computation fails, nothing is assigned, and both m_totals and the table keep the
    // former result.
    if (!runReportingErrors(messages(), [&] { m_totals = counter().totals(*day); })) return false;
    grd_toplamlar->setRowCount(int(m_totals.size()));
    // Table row i has to show m_totals entry i, because selectedTotals turns the current row
    // straight into an index. Sorting the table or leaving out an entry here would hand a transfer
    // the wrong totals.
    for (int i = 0; i < m_totals.size(); ++i) {
        const CounterDayTotals& t = m_totals.at(i);
        const QStringList cells{t.kind, money(t.tl), money(t.usd), money(t.euro), money(t.pound)};
        for (int c = 0; c < cells.size(); ++c) {
            // setItem gives the item to the table, which deletes the one it held in that cell.
            auto* item = new QTableWidgetItem(cells.at(c));
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grd_toplamlar->setItem(i, c, item);
        }
    }
    // The first row is preselected, so selectedTotals has an answer right after the computation,
    // without a click in the table.
    if (!m_totals.isEmpty()) grd_toplamlar->selectRow(0);
    return true;
}

std::optional<CounterDayTotals> Tfrm_hizlibiletsatis::selectedTotals() const
{
    const int row = grd_toplamlar->currentRow();
    // currentRow() is -1 without a current cell. The caller gets a copy, which a later computation
    // does not alter.
    if (row < 0 || row >= m_totals.size()) return std::nullopt;
    return m_totals.at(row);
}

bool Tfrm_hizlibiletsatis::transferClick(const QString& kind)
{
    const std::optional<QDate> day = shell::typedinput::date(edt_toplamtarihi, messages());
    if (!day) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] {
            // The last function calls counter() each time it runs, so it carries the box that the
            // function before it has put into m_cashBox. A sale built once outside would keep the
            // earlier box. The choice stays in m_cashBox for later transfers from this window.
            outcome = shell::withCashBox(
                *this, cashbank::CashBoxes::kChooseBox,
                [this](const cashbank::PickedCashBox& box) {
                    m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
                },
                [&] { return counter().transfer(selectedTotals(), kind, *day); });
        }))
        return false;
    if (outcome.done()) {
        messages().information(outcome.message);
        return true;
    }
    return report(outcome);
}

bool Tfrm_hizlibiletsatis::pickTicket()
{
    // Tested before the picker opens, so the user is not asked to choose a card that a locked line
    // could not take.
    if (isRecordLocked()) return false;
    const std::optional<QVariantHash> card = chooseTicketCard(pickStock);
    if (!card) return false;
    return edit([&](RecordValues& line) { CounterTicketSale::takeStock(line, *card); });
}

bool Tfrm_hizlibiletsatis::pickEarlierValue(const QString& column)
{
    return takeEarlierValueOf(QStringLiteral("BILETSATIS"), column);
}

RecordOutcome Tfrm_hizlibiletsatis::newRecord()
{
    // The day is read before a key is asked for, so an unreadable date ends the attempt without a
    // database call.
    const std::optional<QDate> day = shell::typedinput::date(edt_listetarihi, messages());
    if (!day) return RecordOutcome::nothing();
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = TicketBook(m_session.db, m_session.ctx, rights()).nextKey(); }))
        return RecordOutcome::nothing();
    // The new line takes its kind and day from the toolbar, so it belongs to the list that "Getir"
    // shows for the same boxes.
    m_boxes.fill(counter().newLine(key, cmb_tur->currentText(), *day));
    if (QWidget* number = m_boxes.box(QStringLiteral("BILETNO"))) number->setFocus();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_hizlibiletsatis::removeStored(qint64 key)
{
    // Deleting goes through TicketBook, as the new key does, while saving goes through the
    // counter's own rules.
    return TicketBook(m_session.db, m_session.ctx, rights()).remove(key);
}

RecordOutcome Tfrm_hizlibiletsatis::saveRecord(bool isNew)
{
    return saveAsked(kSaveQuestion, [this, isNew](const RecordValues& line) { return counter().save(line, isNew); });
}

}  // namespace nor::realestate
