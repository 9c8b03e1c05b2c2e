/*
 * Lists the accepted orders that meet a set of criteria, with an export to a workbook and a
 * picture for the current row. The criteria boxes are gathered as plain text and passed to
 * OrderIntake, whose rows come back with all fields. The window keeps those full rows beside a
 * grid that shows only some of the fields, and grid row n must stay kept row n, because the
 * picture is looked up through that number. The first showing lists by itself, so presets have to
 * be made before it; later listings are asked for with F7.
 */
#include "tfrm_sipariskabulrapor.h"

#include "accountpicker.h"
#include "displayformat.h"
#include "exporttable.h"
#include "messages.h"
#include "orderpicker.h"
#include "paradoxtable.h"
#include "reportdefinition.h"
#include "windowcommand.h"
#include "windowrules.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::orders {
namespace {

QLineEdit* box(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QLineEdit* dateBox(const QString& name, QWidget* parent)
{
    QLineEdit* e = box(name, parent);
    makeTypedBox(e);
    return e;
}

// The letter shown is also the value that criteria() passes on, so changing these texts changes
// what the search receives. "E" is preset, which means a comparison is chosen even while the box
// beside it is empty.
QComboBox* comparison(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems({QStringLiteral("K"), QStringLiteral("E"), QStringLiteral("B")});
    c->setCurrentText(QStringLiteral("E"));
    return c;
}

// Turns a field's value into the grid's text by its type: null becomes an empty cell, a date with
// time loses the time, and a double is written by the pattern with at most two decimals. Other
// types, whole numbers among them, use Qt's plain text.
QString shownText(const QVariant& v)
{
    if (v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::QDate:
            return displayformat::formatDate(v.toDate());
        case QMetaType::QDateTime:
            return displayformat::formatDate(v.toDateTime().date());
        case QMetaType::Double:
            return displayformat::formatNumber(v.toDouble(), QStringLiteral("#,##0.##"));
        default:
            return v.toString();
    }
}

}  // namespace

// Builds the window from top to bottom: menu, criteria, picture panel, grid. The boxes and picker
// buttons are created first and placed afterwards, since the order of the place calls decides
// where each stands.
Tfrm_sipariskabulrapor::Tfrm_sipariskabulrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(kWindowClass);
    setWindowTitle(QStringLiteral("Sipariş Kabul Raporları"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    shell::addWindowCommand(this, menuBar, QStringLiteral("Listele [ F7 ]"), QKeySequence(Qt::Key_F7),
                            [this] { listele(); });
    QMenu* report = menuBar->addMenu(QStringLiteral("Rapor"));
    shell::addWindowCommand(this, report, QStringLiteral("Ecxele Aktar"), {}, [this] { ExceleAktarClick(); });
    shell::addWindowCommand(this, menuBar, QStringLiteral("  Kapat  "), QKeySequence(Qt::CTRL | Qt::Key_K),
                            [this] { close(); });

    // The criteria, two columns of rows: label, box(es), picker.
    auto* panel = new QGridLayout;
    layout->addLayout(panel);
    int row = 0;
    int column = 0;
    // Puts a caption and its widgets into the next free row. It captures by reference, so row and
    // column move on from call to call.
    const auto place = [&](const QString& caption, QList<QWidget*> widgets) {
        panel->addWidget(new QLabel(caption, this), row, column);
        int c = column + 1;
        for (QWidget* w : widgets) panel->addWidget(w, row, c++);
        // Seven rows fill a block, then the second begins at column 5. The 13 criteria thus take
        // rows 0 to 6 on the left and rows 0 to 5 on the right. The widest entry, a caption with
        // two boxes and a picker, covers columns 0 to 3, which leaves column 4 free between the
        // blocks.
        if (++row == 7) {
            row = 0;
            column = 5;
        }
    };
    edt_siparistarihi1 = dateBox(QStringLiteral("edt_siparistarihi1"), this);
    edt_siparistarihi2 = dateBox(QStringLiteral("edt_siparistarihi2"), this);
    edt_imalattarihi1 = dateBox(QStringLiteral("edt_imalattarihi1"), this);
    edt_imalattarihi2 = dateBox(QStringLiteral("edt_imalattarihi2"), this);
    edt_teslimtarihi1 = dateBox(QStringLiteral("edt_teslimtarihi1"), this);
    edt_teslimtarihi2 = dateBox(QStringLiteral("edt_teslimtarihi2"), this);
    edt_siparisno1 = box(QStringLiteral("edt_siparisno1"), this);
    edt_siparisno2 = box(QStringLiteral("edt_siparisno2"), this);
    edt_carikod1 = box(QStringLiteral("edt_carikod1"), this);
    edt_carikod2 = box(QStringLiteral("edt_carikod2"), this);
    edt_odemesekli = new QComboBox(this);
    edt_odemesekli->setObjectName(QStringLiteral("edt_odemesekli"));
    edt_odemesekli->setEditable(true);
    // The empty first entry is what the box starts with, so no payment form is searched for until
    // one is chosen. The box is editable, and other words can be typed.
    edt_odemesekli->addItems({QString(), QStringLiteral("Peşin"), QStringLiteral("Vadeli"), QStringLiteral("Çek"),
                              QStringLiteral("Senet"), QStringLiteral("Havele")});
    edt_siparisialan = box(QStringLiteral("edt_siparisialan"), this);
    edt_siparisiveren = box(QStringLiteral("edt_siparisiveren"), this);
    edt_orderno = box(QStringLiteral("edt_orderno"), this);
    edt_etiketadi = box(QStringLiteral("edt_etiketadi"), this);
    edt_etiketcinsi = box(QStringLiteral("edt_etiketcinsi"), this);
    edt_miktar = box(QStringLiteral("edt_miktar"), this);
    cmb_miktar = comparison(QStringLiteral("cmb_miktar"), this);
    edt_fiyat = box(QStringLiteral("edt_fiyat"), this);
    cmb_fiyat = comparison(QStringLiteral("cmb_fiyat"), this);

    auto* accountPicker = new QPushButton(QStringLiteral("..."), this);
    accountPicker->setObjectName(QStringLiteral("btn_carikodara"));
    accountPicker->setToolTip(QStringLiteral("Carı Kod Arama"));
    connect(accountPicker, &QPushButton::clicked, this, &Tfrm_sipariskabulrapor::btn_carikodaraClick);
    auto* orderPicker = new QPushButton(QStringLiteral("..."), this);
    orderPicker->setObjectName(QStringLiteral("btn_siparisnoara"));
    connect(orderPicker, &QPushButton::clicked, this, &Tfrm_sipariskabulrapor::btn_siparisnoaraClick);

    place(QStringLiteral("Sipariş Tarihi"), {edt_siparistarihi1, edt_siparistarihi2});
    place(QStringLiteral("İmalat Tarihi"), {edt_imalattarihi1, edt_imalattarihi2});
    place(QStringLiteral("Teslim Tarihi"), {edt_teslimtarihi1, edt_teslimtarihi2});
    place(QStringLiteral("Sipariş No"), {edt_siparisno1, edt_siparisno2, orderPicker});
    place(QStringLiteral("Carı Kod"), {edt_carikod1, edt_carikod2, accountPicker});
    place(QStringLiteral("Miktar"), {edt_miktar, cmb_miktar});
    place(QStringLiteral("Fiyat"), {edt_fiyat, cmb_fiyat});
    place(QStringLiteral("Ödeme Şekli"), {edt_odemesekli});
    place(QStringLiteral("Siparişi Alan"), {edt_siparisialan});
    place(QStringLiteral("Siparişi Veren"), {edt_siparisiveren});
    place(QStringLiteral("Oder No"), {edt_orderno});
    place(QStringLiteral("Etiket Adı"), {edt_etiketadi});
    place(QStringLiteral("Etiket Cinsi"), {edt_etiketcinsi});
    auto* showPicture = new QPushButton(QStringLiteral("Resmi Göster"), this);
    showPicture->setObjectName(QStringLiteral("btn_resmigoster"));
    connect(showPicture, &QPushButton::clicked, this, &Tfrm_sipariskabulrapor::btn_resmigosterClick);
    // Takes the one place left over in the second block, row 6. A fourteenth criterion would land
    // on the same row, so the button would have to move.
    panel->addWidget(showPicture, 6, 6);

    // The picture panel above the grid, hidden until asked for.
    pnl_resim = new QGroupBox(QStringLiteral("F o t o g r a f"), this);
    pnl_resim->setObjectName(QStringLiteral("pnl_resim"));
    auto* pictureLayout = new QHBoxLayout(pnl_resim);
    img_resim = new QLabel(pnl_resim);
    img_resim->setObjectName(QStringLiteral("img_resim"));
    // Keeps room for the picture even while the label is empty; showCurrentPicture scales to the
    // size the label has at that time.
    img_resim->setMinimumSize(240, 180);
    img_resim->setAlignment(Qt::AlignCenter);
    pictureLayout->addWidget(img_resim, 1);
    auto* hidePicture = new QPushButton(QStringLiteral("Kapat"), pnl_resim);
    hidePicture->setObjectName(QStringLiteral("btn_resimkapat"));
    connect(hidePicture, &QPushButton::clicked, this, &Tfrm_sipariskabulrapor::btn_resimkapatClick);
    pictureLayout->addWidget(hidePicture, 0, Qt::AlignTop);
    pnl_resim->hide();
    layout->addWidget(pnl_resim);

    // The list: shown, never edited.
    m_model = new QStandardItemModel(0, static_cast<int>(OrderIntake::shownFields().size()), this);
    {
        // The local table's fields have no captions: each is headed by the words of its name.
        QStringList headings;
        // The headings follow the order of shownFields(), and showRows fills the cells in that
        // same order, so column n has the right heading without a table of its own.
        for (const QString& f : OrderIntake::shownFields()) headings << displayformat::columnCaption(f.toUpper());
        m_model->setHorizontalHeaderLabels(headings);
    }
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    // setModel creates the selection model, so this connection must come after it, and a later
    // setModel would lose it. While the panel is hidden, moving through the rows loads no picture.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (pnl_resim->isVisible()) showCurrentPicture();
    });
    // Enter in a criteria box opens no picker and closes nothing.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    resize(1100, 700);
}

Tfrm_sipariskabulrapor::~Tfrm_sipariskabulrapor() = default;

// Both ends of the range get the code, which limits the list to this one account. It does not list
// by itself: called before the window is shown, it takes effect in the first listing.
void Tfrm_sipariskabulrapor::presetAccount(const QString& carikod)
{
    edt_carikod1->setText(carikod);
    edt_carikod2->setText(carikod);
}

// Show events also come when a minimised window is restored, so the flag limits the automatic
// listing to the first one. It is set before listele(), so that a show event arriving during an
// error message does not start a second listing.
void Tfrm_sipariskabulrapor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_listedOnShow) return;
    m_listedOnShow = true;
    listele();
}

// Passes on the texts just as typed. Nothing is converted or checked here; what OrderIntake::list
// cannot accept comes back as a CriteriaError and is reported in listele().
OrderIntakeCriteria Tfrm_sipariskabulrapor::criteria() const
{
    OrderIntakeCriteria c;
    c.siparistarihi1 = edt_siparistarihi1->text();
    c.siparistarihi2 = edt_siparistarihi2->text();
    c.imalattarihi1 = edt_imalattarihi1->text();
    c.imalattarihi2 = edt_imalattarihi2->text();
    c.teslimtarihi1 = edt_teslimtarihi1->text();
    c.teslimtarihi2 = edt_teslimtarihi2->text();
    c.siparisno1 = edt_siparisno1->text();
    c.siparisno2 = edt_siparisno2->text();
    c.carikod1 = edt_carikod1->text();
    c.carikod2 = edt_carikod2->text();
    c.odemesekli = edt_odemesekli->currentText();
    c.siparisialan = edt_siparisialan->text();
    c.siparisiveren = edt_siparisiveren->text();
    c.orderno = edt_orderno->text();
    c.etiketadi = edt_etiketadi->text();
    c.etiketcinsi = edt_etiketcinsi->text();
    c.miktar = edt_miktar->text();
    c.miktarSecim = cmb_miktar->currentText();
    c.fiyat = edt_fiyat->text();
    c.fiyatSecim = cmb_fiyat->currentText();
    return c;
}

// Returns true when the rows were read, even if there are none. The two expected errors are shown
// as messages, and others go on to the caller.
bool Tfrm_sipariskabulrapor::listele()
{
    QList<QVariantList> rows;
    try {
        rows = OrderIntake::list(OrderIntake::tablePath(m_session.ctx.programyolu), m_session.ctx.aktifsirketkodu,
                                 criteria());
    } catch (const ParadoxError& e) {
        // The grid is emptied before the message appears, so rows from an earlier search do not
        // stand beside criteria they do not belong to.
        showRows({});
        m_messages.error(e.message());
        return false;
    } catch (const shell::CriteriaError& e) {
        showRows({});
        m_messages.error(e.message());
        return false;
    }
    showRows(rows);
    return true;
}

// Replaces the whole list and keeps the full rows in m_rows in step with the model. The grid shows
// fewer fields than a row has, and the picture needs the order number and key from the full row.
void Tfrm_sipariskabulrapor::showRows(const QList<QVariantList>& rows)
{
    // Comes before the model is cleared, because removing rows can change the current row and so
    // call showCurrentPicture, which reads m_rows. Whatever it shows in between is put right by
    // the last line.
    m_rows = rows;
    m_model->removeRows(0, m_model->rowCount());
    const QStringList& all = OrderIntake::fields();
    const QStringList& shown = OrderIntake::shownFields();
    for (const QVariantList& r : rows) {
        QList<QStandardItem*> items;
        for (const QString& field : shown) {
            // The value is found by field name, so the shown fields may have an order of their
            // own. Each of them must also occur in fields(): indexOf gives -1 for an unknown name,
            // and at() does not accept that.
            const QVariant& v = r.at(all.indexOf(field));
            auto* item = new QStandardItem(shownText(v));
            item->setEditable(false);
            item->setData(v, ExportTable::kValueRole);  // numbers and dates stay typed in the workbook
            // Goes by the value's own type, so a null cell in a number column is not
            // right-aligned.
            if (v.typeId() == QMetaType::Double) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        m_model->appendRow(items);
    }
    // The first row becomes current, which gives the picture an order to show at once. An empty
    // list leaves no current row.
    if (!rows.isEmpty()) m_grid->setCurrentIndex(m_model->index(0, 0));
    // Needed besides the row-change signal: after a search without rows the former picture would
    // otherwise stay on screen.
    if (pnl_resim->isVisible()) showCurrentPicture();
}

// Exports from the grid, so the workbook has the shown columns only. The result of open() is
// handed back to the caller.
QString Tfrm_sipariskabulrapor::ExceleAktarClick()
{
    return ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromView(*m_grid), windowTitle());
}

// The first pick fills the lower end and later ones the upper: from empty boxes, A gives A to
// nothing, then B gives A to B, then C gives A to C. The lower end changes again only after it has
// been cleared. The two values are not put in order.
void Tfrm_sipariskabulrapor::fillRange(QLineEdit* from, QLineEdit* to, const QString& value)
{
    (from->text().isEmpty() ? from : to)->setText(value);
}

void Tfrm_sipariskabulrapor::btn_carikodaraClick()
{
    std::optional<QString> code;
    // A picker set from outside goes before the window's own dialog. Once it is set the dialog is
    // not opened, even when that picker returns nothing.
    if (pickAccountCode) {
        code = pickAccountCode();
    } else if (const auto card = accounts::pickAccountCodeAndTitle(m_session, m_messages, this)) {
        code = card->first;
    }
    // A picker left without a choice changes neither box.
    if (code) fillRange(edt_carikod1, edt_carikod2, *code);
}

void Tfrm_sipariskabulrapor::btn_siparisnoaraClick()
{
    std::optional<QString> number;
    // Works as in the account search: the given picker if there is one, otherwise the order
    // dialog, from whose row only SIPARISNO is used.
    if (pickOrderNumber) {
        number = pickOrderNumber();
    } else if (const std::optional<OrderPick> pick = pickOrder(m_session, m_messages, this)) {
        number = pick->row.text(QStringLiteral("SIPARISNO"));
    }
    if (number) fillRange(edt_siparisno1, edt_siparisno2, *number);
}

// The missing file is reported only here, where the user asked for the picture. Moving through the
// rows with the panel open gives no message.
void Tfrm_sipariskabulrapor::btn_resmigosterClick()
{
    pnl_resim->show();
    showCurrentPicture();
    // m_picture is set by the call above, so the check has to follow it. The panel stays open
    // after the message.
    if (!QFile::exists(m_picture))
        m_messages.error(QStringLiteral("Resim dosyası açılamadı: %1").arg(QDir::toNativeSeparators(m_picture)));
}

void Tfrm_sipariskabulrapor::btn_resimkapatClick()
{
    pnl_resim->hide();
}

// Works out the picture's path from the current row and leaves it in m_picture, then shows the
// scaled image. It is called on request, on a change of row and after a new listing.
void Tfrm_sipariskabulrapor::showCurrentPicture()
{
    const int row = m_grid->currentIndex().row();
    // Null when there is no current row, whose number is then -1, or when the number lies beyond
    // the kept rows. The uses below test for this through hasKey.
    const QVariantList* current = row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
    const QStringList& all = OrderIntake::fields();
    // A row without its key (none listed) shows the placeholder.
    const bool hasKey = current && !current->at(all.indexOf(QStringLiteral("Kayitno"))).isNull();
    const QString siparisno = hasKey ? current->at(all.indexOf(QStringLiteral("Siparisno"))).toString() : QString();
    // Stored even when no such file exists, because btn_resmigosterClick checks it and names it in
    // its message.
    m_picture = OrderIntake::picture(m_session.ctx.programyolu, siparisno);
    const QPixmap pixmap(m_picture);
    // A file that cannot be loaded gives a null pixmap, and the label is then cleared instead of
    // keeping the previous image. Otherwise the image is fitted without distortion: 800 by 400 in
    // a label of 240 by 180 becomes 240 by 120.
    img_resim->setPixmap(
        pixmap.isNull() ? QPixmap() : pixmap.scaled(img_resim->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace nor::orders
