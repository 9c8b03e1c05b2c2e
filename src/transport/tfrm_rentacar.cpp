/*
 * Keeps the register of car rentals, with a calendar and clickable column headings that control
 * which rentals are listed and in what order. CarRentals holds the rules and calculations, while
 * the window decides when they run: on leaving a date or amount box, and once more before saving.
 * The list depends on m_fromDay and m_sortColumn, which showFrom and sortBy set before reopening
 * it and which listStatement passes on with the active company. List commands work on a locked
 * record, and the pickers and recalculations on an unlocked one.
 */
#include "tfrm_rentacar.h"

#include "accountpicker.h"
#include "carrentals.h"
#include "cellcolourdelegate.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "pickerquery.h"
#include "recordframe.h"
#include "tfrm_nakliye.h"
#include "transportpickers.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::transport {

using columns::RecordValues;

// Module and window share one key here, whereas the other transport windows pair a common module
// key with a window key of their own.
shell::ModuleWindowDefinition TFRM_RENTACAR::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = CarRentals::kModule;
    d.windowKey = CarRentals::kModule;
    d.caption = QStringLiteral("RENT A CAR");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    d.shared = {shell::shared::navigator(
        {}, {}, {QStringLiteral("İLK"), QStringLiteral("GERİ"), QStringLiteral("İLERİ"), QStringLiteral("SON")})};
    return d;
}

TFRM_RENTACAR::TFRM_RENTACAR(shell::Session& session, Messages& messages, QWidget* parent)
    : CompanyRecordWindow(session, messages, windowDefinition(), CarRentals::records(), CarRentals::kGenerator, parent)
{
    setObjectName(kWindowClass);
    buildPages(
        {{QStringLiteral("Kiralama"),
          {QStringLiteral("DURUM"), QStringLiteral("KIRALAMATURU"), QStringLiteral("BASLAMATARIHI"),
           QStringLiteral("BITISTARIHI"), QStringLiteral("GUNSAYISI"), QStringLiteral("CARIKOD"),
           QStringLiteral("KIRALAYAN"), QStringLiteral("TEL"), QStringLiteral("ADRES"), QStringLiteral("ARACADI"),
           QStringLiteral("ARACPLAKASI"), QStringLiteral("MARKA"), QStringLiteral("MODEL"), QStringLiteral("YOL"),
           QStringLiteral("TUTAR"), QStringLiteral("ALINANTUTAR"), QStringLiteral("KALANTUTAR"),
           QStringLiteral("EMAIL"), QStringLiteral("ACIKLAMA")}}},
        {{QStringLiteral("KIRALAYAN"), QStringLiteral("btn_caribul"), QStringLiteral("Cari  Bul"),
          [this] { return CariBulClick(); }},
         {QStringLiteral("ARACADI"), QStringLiteral("btn_aracbul"), QStringLiteral("Arac Bul"),
          [this] { return AracBulClick(); }}},
        {QStringLiteral("KIRALAMATURU"), QStringLiteral("DURUM"), QStringLiteral("YOL")});
    // "Yazdır" prints the rentals listed on their layout; the register has no search of its own.
    btn_ara->hide();
    btn_kapat->setText(QStringLiteral("KAPAT"));
    // These values come from elsewhere: code and renter from the account picker, the outstanding
    // amount from the calculation. Typing into them would break that link.
    for (const char* c : {"CARIKOD", "KIRALAYAN", "KALANTUTAR"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QString::fromLatin1(c)))) e->setReadOnly(true);
    // Both dates lead to the same handler, since the day count depends on start and end alike.
    for (const char* c : {"BASLAMATARIHI", "BITISTARIHI"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QString::fromLatin1(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { endDateLeft(); });
    for (const char* c : {"TUTAR", "ALINANTUTAR"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QString::fromLatin1(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { amountLeft(); });

    // The month calendar beside the entry pages: weeks from Monday, weekends in red.
    cal_tarih = new QCalendarWidget(this);
    cal_tarih->setObjectName(QStringLiteral("cal_tarih"));
    cal_tarih->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    cal_tarih->setFirstDayOfWeek(Qt::Monday);
    cal_tarih->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // As wide as its day names need, at least the width it was laid out for.
    cal_tarih->setFixedWidth(std::max(230, cal_tarih->minimumSizeHint().width()));
    // Wraps the entry panel and the calendar in one row that takes the panel's former place in the
    // window.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // The position has to be read before the panel is taken out, because indexOf returns -1
        // for a widget no longer in the layout.
        const int at = l->indexOf(panel);
        // Removes the panel from the layout without deleting it; adding it to the row below gives
        // it its new parent.
        l->removeWidget(panel);
        h->addWidget(panel, 1);
        h->addWidget(cal_tarih, 0, Qt::AlignTop);
        l->insertWidget(at, row);
    }
    // "GÜNCELLE" beside the navigator: the list read again, on the same rental.
    if (auto* bar = findChild<shell::CommandBar*>(QStringLiteral("bar_ortak"))) {
        btn_guncelle = bar->add("btn_guncelle", QStringLiteral("GÜNCELLE"), QStringLiteral("GÜNCELLE"));
        connect(btn_guncelle, &QPushButton::clicked, this, [this] { GuncelleClick(); });
        // The signal's argument goes straight into setEnabled, so the button follows the lock.
        // GuncelleClick still tests the lock itself, as it can be called without the button.
        connect(&frame(), &shell::RecordFrame::lockChanged, btn_guncelle, &QPushButton::setEnabled);
    }
    connect(cal_tarih, &QCalendarWidget::clicked, this, [this](const QDate& day) { showFrom(day); });
    // The grid is the delegate's parent because setItemDelegate leaves ownership with the caller.
    grid->setItemDelegate(
        new shell::CellColourDelegate([this](int row, const QString& field) { return cellColour(row, field); }, grid));
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Asks the model for the field name instead of the visible heading, since sortBy compares
        // with column names and a caption may differ.
        sortBy(grid->model()->headerData(section, Qt::Horizontal, DatasetModel::FieldNameRole).toString());
    });
}

// Rereads the list with the chosen day and sorting still in force, as neither is reset here.
bool TFRM_RENTACAR::GuncelleClick()
{
    if (!isRecordLocked()) return false;
    // The key is taken before the list is reopened, while the current row is still there; 0 stands
    // for no record.
    const qint64 key = hasRecord() ? dataset().value(QStringLiteral("KAYITNO")).toLongLong() : 0;
    openList(key);
    return true;
}

// Puts the active company into the title before the base class loads the list, then maximises the
// window while keeping its other state flags.
void TFRM_RENTACAR::loadData()
{
    setWindowTitle(QStringLiteral("RENT A CAR             N O R E L S A             ŞİRKET : ") +
                   m_session.ctx.aktifsirketkodu);
    CompanyRecordWindow::loadData();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// No column is declared required here; what a rental must satisfy is decided in check().
QList<RequiredColumn> TFRM_RENTACAR::required(bool) const
{
    return {};
}

void TFRM_RENTACAR::newValues(RecordValues& row)
{
    CarRentals::newValues(row);
}

// Repeats the calculations of the box handlers, because a value can reach the row without a box
// having been left, for example through newValues or a picker.
void TFRM_RENTACAR::beforeSave(RecordValues& row)
{
    // The day count and the outstanding amount always follow what they are made of.
    CarRentals::countDays(row);
    CarRentals::remaining(row);
}

shell::RecordOutcome TFRM_RENTACAR::check(const RecordValues& row) const
{
    return CarRentals::check(row);
}

// Built from the current members on each call, so changing the day or the sort column has no
// effect on the grid until the list is reopened.
columns::ListStatement TFRM_RENTACAR::listStatement() const
{
    return CarRentals::list(m_session.ctx.aktifsirketkodu, m_fromDay, m_sortColumn);
}

QStringList TFRM_RENTACAR::items(const QString& column) const
{
    return CarRentals::vocabulary(column);
}

QString TFRM_RENTACAR::copyMessage() const
{
    return QStringLiteral("Kaydın Kopyası Oluşturuldu.");
}

// Hands code, title and the whole card to CarRentals::takeRenter, which decides what the rental
// takes from them.
bool TFRM_RENTACAR::CariBulClick()
{
    if (isRecordLocked()) return false;
    std::optional<PickedParty> party;
    // With a callback set, the dialog is not opened, even if the callback returns nothing.
    if (pickAccount) {
        party = pickAccount();
    } else if (const auto card = accounts::pickAccount(m_session, messages(), this)) {
        party = PickedParty{card->carikod, card->firmaAdi, card->row};
    }
    if (!party) return false;
    return edit([&](RecordValues& r) { CarRentals::takeRenter(r, party->code, party->title, party->card); });
}

// Works like CariBulClick, with a vehicle row in place of an account card.
bool TFRM_RENTACAR::AracBulClick()
{
    if (isRecordLocked()) return false;
    const std::optional<shell::PickedRow> vehicle =
        pickVehicle ? pickVehicle() : pickVehicleRow(m_session, messages(), this);
    if (!vehicle) return false;
    return edit([&](RecordValues& r) { CarRentals::takeVehicle(r, *vehicle); });
}

// Runs for the start date as well as the end date. While the boxes are being filled by the program
// it does nothing, so loading a record does not set off an edit.
bool TFRM_RENTACAR::endDateLeft()
{
    if (isRecordLocked() || m_boxes.filling()) return false;
    return edit([](RecordValues& r) { CarRentals::countDays(r); });
}

// Recalculates the outstanding amount after either amount box is left, under the same two guards
// as endDateLeft.
bool TFRM_RENTACAR::amountLeft()
{
    if (isRecordLocked() || m_boxes.filling()) return false;
    return edit([](RecordValues& r) { CarRentals::remaining(r); });
}

// Lists from the clicked day. The sort column is cleared, so a heading chosen earlier no longer
// applies; sortBy, in contrast, keeps the day.
void TFRM_RENTACAR::showFrom(const QDate& day)
{
    if (!isRecordLocked()) return;
    m_fromDay = day;
    m_sortColumn.clear();
    openList();
}

void TFRM_RENTACAR::sortBy(const QString& column)
{
    // The name ends up in the list statement, so just the columns known to CarRentals are let
    // through. A click on another heading changes nothing.
    if (!isRecordLocked() || !CarRentals::kListColumns.contains(column)) return;
    m_sortColumn = column;
    openList();
}

// Colours the DURUM cells alone, and the field is tested first so that other cells cost no dataset
// access. An unknown state gets an invalid colour, meaning none.
QColor TFRM_RENTACAR::cellColour(int row, const QString& field)
{
    // Valid rows run from 0 to rowCount() - 1; with 3 rows, row 3 is refused.
    if (field != QLatin1String("DURUM") || !dataset().isOpen() || row < 0 || row >= dataset().rowCount()) return {};
    const int column = dataset().fieldIndex(field);
    if (column < 0) return {};
    const QString state = dataset().value(row, column).toString().trimmed();
    if (state == CarRentals::kEnded) return QColor(Qt::green);
    if (state == CarRentals::kOnRent) return QColor(Qt::red);
    if (state == CarRentals::kReserved) return QColor(Qt::blue);
    return {};
}

}  // namespace nor::transport
