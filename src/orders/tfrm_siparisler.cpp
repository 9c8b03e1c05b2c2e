/*
 * Lists orders by filter, shows the current order's lines, and hands typed delivery quantities to
 * an open invoice or delivery note. Listing fills m_orders and the upper grid; moving to a row
 * there refills m_lines and the lower grid. Grid rows are matched to these lists by row number
 * alone, so a grid and its list must be filled together and keep the same order. A transfer
 * gathers quantities by line key, checks the rates, asks the user, and has OrderDelivery work out
 * the lines before the target document gets them. The dialog closes itself only after a completed
 * transfer.
 */
#include "tfrm_siparisler.h"

#include "database.h"
#include "dayrate.h"
#include "displayformat.h"
#include "exporttable.h"
#include "fieldkind.h"
#include "messages.h"
#include "ordersvocabulary.h"
#include "typedinput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::orders {
namespace {

/// A quantity as every list shows it.
QString shown(double v)
{
    return displayformat::formatField(QStringLiteral("MIKTAR"), v);
}

// A new QTableWidgetItem is editable by default, so the flag is taken away unless the caller asks
// to keep it. The item has no owner until setItem gives it to a table, so each result has to be
// placed in a grid.
QTableWidgetItem* cell(const QString& text, bool editable = false)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

Tfrm_siparisler::Tfrm_siparisler(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                                 QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages), m_documents(documents)
{
    setObjectName(QStringLiteral("frm_siparisler"));
    setWindowTitle(QStringLiteral("Siparişler"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    QAction* orders = tools->addAction(QStringLiteral("Siparişleri Excele Aktar"));
    orders->setObjectName(QStringLiteral("SiparisleriExceleAktar1"));
    connect(orders, &QAction::triggered, this, [this] { SiparisleriExceleAktar1Click(); });
    QAction* lines = tools->addAction(QStringLiteral("Sipariş Detayını Excele Aktar"));
    lines->setObjectName(QStringLiteral("SiparisDetayiniExceleAktar1"));
    connect(lines, &QAction::triggered, this, [this] { SiparisDetayiniExceleAktar1Click(); });
    layout->setMenuBar(menuBar);
    setToolTip(ordertext::kNothingToDeliver);
    auto* filters = new QFormLayout;
    edt_carikod1 = new QLineEdit(this);
    edt_carikod2 = new QLineEdit(this);
    auto* accounts = new QHBoxLayout;
    accounts->addWidget(edt_carikod1);
    accounts->addWidget(edt_carikod2);
    edt_sonuc = new QComboBox(this);
    // Being editable lets a result outside the fixed entries be typed, and lets setCurrentText in
    // preset show such a text; a non-editable box ignores a text it does not list.
    edt_sonuc->setEditable(true);
    edt_sonuc->addItems(
        {QString(), orderresult::kBeklemede, orderresult::kOlumlu, orderresult::kOlumsuz, orderresult::kIptal});
    chb_bekleyen = new QCheckBox(QStringLiteral("Bekleyen Ürünleri Getir"), this);
    // Today's rates when the opener has them; else empty under "kur yok", never a stand-in 1.
    edt_dolar = new QLineEdit(this);
    edt_euro = new QLineEdit(this);
    // A placeholder is only painted while the box is empty. text() still returns an empty string,
    // so these words never reach the number parsing.
    for (QLineEdit* box : {edt_dolar, edt_euro}) box->setPlaceholderText(shell::DayRate::kNoRate);
    filters->addRow(QStringLiteral("Cari Kod"), accounts);
    filters->addRow(QStringLiteral("Sonuc"), edt_sonuc);
    filters->addRow(QString(), chb_bekleyen);
    layout->addLayout(filters);

    // The seven columns follow the labels below and the cells list in Listele1Click; a new column
    // has to be added in all three places, at the same position.
    grd_siparis = new QTableWidget(0, 7, this);
    grd_siparis->setObjectName(QStringLiteral("grd_siparis"));
    grd_siparis->setHorizontalHeaderLabels({QStringLiteral("Sipariş No"), QStringLiteral("Sipariş Tarihi"),
                                            QStringLiteral("Sonuc"), QStringLiteral("Sipariş Türü"),
                                            QStringLiteral("Cari Kod"), QStringLiteral("Cari Ünvan"),
                                            QStringLiteral("Genel Toplam")});
    grd_siparis->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_siparis->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grd_siparis, 1);
    auto* hint = new QLabel(ordertext::kNothingToDeliver, this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // LineCount stands after the last column in the enum, so it equals the number of columns.
    // Labels are set by position but cells by enumerator, so the labels have to follow the enum's
    // order.
    grd_detay = new QTableWidget(0, LineCount, this);
    grd_detay->setObjectName(QStringLiteral("grd_detay"));
    grd_detay->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                          QStringLiteral("Miktar"), QStringLiteral("Kalan Miktar"),
                                          QStringLiteral("Teslim Edilen"), QStringLiteral("Teslim Miktarı"),
                                          QStringLiteral("Sonuc")});
    grd_detay->horizontalHeader()->setSectionResizeMode(ColStokAdi, QHeaderView::Stretch);
    layout->addWidget(grd_detay, 1);

    auto* buttons = new QHBoxLayout;
    btn_faturalastir = new QPushButton(QStringLiteral("Faturalaştır [ F5 ]   "), this);
    btn_irsaliyelestir = new QPushButton(QStringLiteral("İrsaliyeleştir [ F6 ]"), this);
    btn_listele = new QPushButton(QStringLiteral("Listele [ F7 ]"), this);
    btn_kapat = new QPushButton(QStringLiteral("  Kapat  "), this);
    for (QPushButton* b : {btn_faturalastir, btn_irsaliyelestir, btn_listele, btn_kapat}) {
        // A QDialog clicks an auto-default button when Enter is pressed in an input box. Turned
        // off, Enter in a filter box cannot start a transfer.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* rates = new QHBoxLayout;
    chb_guncelkur = new QCheckBox(QStringLiteral("Güncel Kurdan İşlem Yap"), this);
    rates->addWidget(chb_guncelkur);
    rates->addWidget(new QLabel(QStringLiteral("USD"), this));
    rates->addWidget(edt_dolar);
    rates->addWidget(new QLabel(QStringLiteral("EURO"), this));
    rates->addWidget(edt_euro);
    buttons->addLayout(rates);
    layout->addLayout(buttons);

    connect(btn_listele, &QPushButton::clicked, this, [this] { Listele1Click(); });
    connect(btn_faturalastir, &QPushButton::clicked, this, [this] { Faturalastir1Click(); });
    connect(btn_irsaliyelestir, &QPushButton::clicked, this, [this] { Irsaliyelestir1Click(); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    // The key names in the button captions are plain text; these shortcuts make the keys work.
    // They are children of the dialog and are deleted with it.
    new QShortcut(QKeySequence(QStringLiteral("F5")), this, [this] { Faturalastir1Click(); });
    new QShortcut(QKeySequence(QStringLiteral("F6")), this, [this] { Irsaliyelestir1Click(); });
    new QShortcut(QKeySequence(QStringLiteral("F7")), this, [this] { Listele1Click(); });
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this, [this] { reject(); });
    connect(grd_siparis, &QTableWidget::currentCellChanged, this, [this] { showLines(false); });
    resize(1000, 640);
}

// The boxes are filled before listing because Listele1Click reads its criteria back from them. The
// waiting-only tick is left alone, so its present state decides which lines appear first.
void Tfrm_siparisler::preset(const OrderListRequest& r)
{
    edt_sonuc->setCurrentText(r.sonuc);
    const auto rate = [](double v) {
        return shell::DayRate::isGiven(v) ? displayformat::formatNumber(v, {}) : QString();
    };
    edt_dolar->setText(rate(r.dolarkuru));
    edt_euro->setText(rate(r.eurokuru));
    edt_carikod1->setText(r.carikod1);
    edt_carikod2->setText(r.carikod2);
    Listele1Click();
}

// Returns 0 when there is no current order, and both callers stop on it. The range check covers
// row -1, which Qt reports when the grid has no current cell, for example after a listing that
// found nothing.
qint64 Tfrm_siparisler::currentOrder() const
{
    const int row = grd_siparis->currentRow();
    return row >= 0 && row < m_orders.size() ? m_orders.at(row).KAYITNO : 0;
}

// Returns false only when the read failed; a listing that finds no orders still returns true. The
// upper grid is emptied in both cases, so no row of an earlier listing can be transferred after a
// failure.
bool Tfrm_siparisler::Listele1Click()
{
    OrderListCriteria c;
    c.accountFrom = edt_carikod1->text().trimmed();
    c.accountTo = edt_carikod2->text().trimmed();
    c.sonuc = edt_sonuc->currentText().trimmed();
    const bool read = runReportingErrors(m_messages, [&] {
        Database& db = m_session.db;
        m_orders = OrderDelivery(db, db.defaultTransaction(), {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici})
                       .list(c);
    });
    // Without the block, setCurrentCell below would fire currentCellChanged and load all lines of
    // the first order, just before the explicit showLines call reads them again with the waiting
    // filter.
    const QSignalBlocker block(grd_siparis);
    grd_siparis->setRowCount(0);
    if (!read) return false;
    for (const OrderHeader& h : m_orders) {
        const int r = grd_siparis->rowCount();
        grd_siparis->insertRow(r);
        const QStringList cells{h.SIPARISNO,
                                displayformat::formatDate(h.SIPARISTARIHI.date()),
                                h.SONUC,
                                h.SIPARISTURU,
                                h.CARIKOD,
                                h.CARIUNVAN,
                                displayformat::formatNumber(h.GENELTOPLAM, QStringLiteral("#,##0.00"))};
        for (int c2 = 0; c2 < cells.size(); ++c2) grd_siparis->setItem(r, c2, cell(cells[c2]));
    }
    // With no orders the current row stays -1, currentOrder gives 0, and showLines only clears the
    // lower grid.
    if (!m_orders.isEmpty()) grd_siparis->setCurrentCell(0, 0);
    // Only the listing itself narrows the first order's lines to the waiting ones.
    showLines(chb_bekleyen->isChecked());
    return true;
}

void Tfrm_siparisler::showLines(bool waitingOnly)
{
    // Grid and list are cleared before the key is checked, so lines of a previous order never stay
    // under another one or under an empty selection.
    grd_detay->setRowCount(0);
    m_lines.clear();
    const qint64 key = currentOrder();
    if (key == 0) return;
    runReportingErrors(m_messages, [&] {
        Database& db = m_session.db;
        m_lines = OrderDelivery(db, db.defaultTransaction(), {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici})
                      .lines(key, waitingOnly);
    });
    // Row r of the grid shows m_lines[r]; transfer depends on this to find the key behind a typed
    // quantity. If the read failed, the list is still empty and no rows are added.
    for (const OrderLine& l : m_lines) {
        const int r = grd_detay->rowCount();
        grd_detay->insertRow(r);
        grd_detay->setItem(r, ColStokKodu, cell(l.STOKKODU));
        grd_detay->setItem(r, ColStokAdi, cell(l.STOKADI));
        grd_detay->setItem(r, ColMiktar, cell(shown(l.MIKTAR)));
        grd_detay->setItem(r, ColKalan, cell(shown(l.KALANMIKTAR)));
        grd_detay->setItem(r, ColTeslimEdilen, cell(shown(l.TESLIMMIKTARI)));
        // Nothing is proposed: the user types what is delivered now.
        grd_detay->setItem(r, ColTeslim, cell(QString(), true));
        grd_detay->setItem(r, ColSonuc, cell(l.SONUC));
    }
}

// Returns true only after the lines reached the target and the dialog was accepted. The checks
// that need no database come first, so a refusal there happens before the user is asked and before
// OrderDelivery is called.
bool Tfrm_siparisler::transfer(stock::DocumentKind kind, const QString& question)
{
    const qint64 key = currentOrder();
    if (key == 0) return false;
    // The open invoice or delivery note must be open for entry; otherwise nothing happens.
    stock::DocumentLineTarget* target = m_documents.find(kind);
    if (!target || !target->acceptsLines()) return false;
    QHash<qint64, double> quantities;
    for (int r = 0; r < grd_detay->rowCount() && r < m_lines.size(); ++r) {
        const QTableWidgetItem* item = grd_detay->item(r, ColTeslim);
        bool ok = false;
        const double v = displayformat::parseNumber(item ? item->text().trimmed() : QString(), &ok);
        if (ok && v > 0) quantities.insert(m_lines.at(r).KAYITNO, v);
    }
    // Ticked, the USD and EURO lines are priced at the boxes' rates (the
    // opener's of today) instead of their order lines' own.
    std::optional<CurrentRates> current;
    if (chb_guncelkur->isChecked()) {
        const std::optional<double> usd = shell::typedinput::number(edt_dolar, m_messages, 0.0);
        // An empty optional means the box gave no usable number, which stops the whole transfer,
        // even if no chosen line is in that currency.
        if (!usd) return false;
        const std::optional<double> euro = shell::typedinput::number(edt_euro, m_messages, 0.0);
        if (!euro) return false;
        current = CurrentRates{};
        // A rate that is not given stays unset here, so the loop below can tell a missing rate
        // from a real one.
        if (shell::DayRate::isGiven(*usd)) current->usd = *usd;
        if (shell::DayRate::isGiven(*euro)) current->euro = *euro;
        // A line of a currency whose box holds no rate is refused, never priced at 1.
        for (int r = 0; r < m_lines.size(); ++r) {
            // Only lines with a typed quantity need a rate: an empty USD box does not stop a
            // transfer whose chosen lines are all in EURO.
            if (!quantities.contains(m_lines.at(r).KAYITNO)) continue;
            // Trimmed and upper-cased before comparing, so " usd" in the data counts as USD. Other
            // currencies pass without a check against the boxes.
            const QString currency = m_lines.at(r).PARABIRIMI.trimmed().toUpper();
            if ((currency == QLatin1String("USD") && !current->usd) ||
                (currency == QLatin1String("EURO") && !current->euro)) {
                m_messages.warning(shell::DayRate::missing(currency, QDate::currentDate()));
                return false;
            }
        }
    }
    if (!m_messages.question(question)) return false;
    // Only the lines go over, each with its order line's key: the order
    // changes with the document's own save.
    DeliveryOutcome out;
    if (!runReportingErrors(m_messages, [&] {
            Database& db = m_session.db;
            out = OrderDelivery(db, db.defaultTransaction(), {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici})
                      .take(key, quantities);
        }))
        return false;
    // A refusal is an answer from take, not an error: the call succeeded but its result must not
    // be used. The dialog stays open with the typed quantities still in the grid.
    if (out.refusal) {
        m_messages.warning(*out.refusal);
        return false;
    }
    std::vector<stock::PickedStock> lines;
    // With the tick off, current is empty, which tells documentLine to keep the order line's own
    // rate.
    for (const DeliveredLine& d : out.delivered) lines.push_back(OrderDelivery::documentLine(d, current));
    target->addLines(lines);
    accept();
    return true;
}

bool Tfrm_siparisler::SiparisleriExceleAktar1Click()
{
    // The export works from the grid, so it covers the rows of the last listing. An empty result
    // from open is reported as false.
    return !ExportWorkbook(m_messages, workbookOpener)
                .open(ExportTable::fromView(*grd_siparis), windowTitle())
                .isEmpty();
}

bool Tfrm_siparisler::SiparisDetayiniExceleAktar1Click()
{
    return !ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromView(*grd_detay), windowTitle()).isEmpty();
}

bool Tfrm_siparisler::Faturalastir1Click()
{
    // Differs from Irsaliyelestir1Click only in the document kind looked up and the question
    // asked; all checks are in transfer.
    return transfer(stock::DocumentKind::Invoice, ordertext::kInvoiceQuestion);
}

bool Tfrm_siparisler::Irsaliyelestir1Click()
{
    return transfer(stock::DocumentKind::DeliveryNote,
                    QStringLiteral("Bu Siparişi İrsaliyeleştirmak İstiyormusunuz ? "));
}

}  // namespace nor::orders
