/*
 * Supplies the shared behaviour of the travel booking windows, where entry boxes show the list's
 * current booking while the record is locked and take input while it is open. A derived window
 * builds its pages and command bar first and then calls followLock, which ties both to the lock
 * and sets the opening state. Row changes and cancelling go through rowChanged into the boxes, and
 * saving reads the boxes back into one set of values. Saving and deleting end by opening the list
 * again. The pickers read all boxes, change the values and fill the boxes again, so they work only
 * when every box reads.
 */
#include "bookingwindow.h"

#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "distinctvaluequery.h"
#include "messages.h"
#include "tfrm_farkliolan.h"
#include "tfrm_stokadi_arama.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::realestate {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

BookingWindow::BookingWindow(shell::Session& session, Messages& messages,
                             const shell::ModuleWindowDefinition& definition, const columns::TableRecords& bookings,
                             QWidget* parent)
    : RecordWindow(session, messages, definition, parent), m_session(session), m_boxes(bookings)
{
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
}

BookingWindow::~BookingWindow() = default;

// The window's parts.

void BookingWindow::addTabs()
{
    // The tabs take over the layout place of the base window's entry panel. The panel remains a
    // child widget after the replacement, so it must be hidden or it would still be drawn.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    panel->parentWidget()->layout()->replaceWidget(panel, PageControl1);
    panel->hide();
    // The tabs hold most of the booking; the list below them gets the rest.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->setStretchFactor(PageControl1, 2);
}

QWidget* BookingWindow::page(const QString& title)
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    PageControl1->addTab(scroll, title);
    // The scroll area is remembered, not the body, because followLock enables and disables whole
    // pages through this list.
    m_pages << scroll;
    return body;
}

QPushButton* BookingWindow::addPickerButton(QFormLayout* form, const QString& column, const char* name,
                                            const QString& hint)
{
    // The box must already stand in a row of this form; otherwise no row is found and there is
    // nothing valid to take out.
    QWidget* e = m_boxes.box(column);
    int row = -1;
    QFormLayout::ItemRole role;
    form->getWidgetPosition(e, &row, &role);
    // Taking the row leaves its widgets alive and hands the layout items to the caller. The label
    // is deleted below because inserting the row makes a new one, while only the layout item of
    // the box is deleted, since the box itself is used again.
    const QFormLayout::TakeRowResult taken = form->takeRow(row);
    // The row's own label goes with it, its words kept; the box moves into the new row.
    const auto* label = taken.labelItem ? qobject_cast<QLabel*>(taken.labelItem->widget()) : nullptr;
    // Copied before the label is deleted.
    const QString words = label ? label->text() : m_boxes.caption(column);
    if (taken.labelItem) delete taken.labelItem->widget();
    delete taken.labelItem;
    delete taken.fieldItem;
    auto* button = new QPushButton(QStringLiteral("..."), e->parentWidget());
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // Keeps Enter in a dialog from pressing the picker button.
    button->setAutoDefault(false);
    button->setMaximumWidth(32);
    auto* line = new QHBoxLayout;
    line->addWidget(e, 1);
    line->addWidget(button);
    form->insertRow(row, words, line);
    return button;
}

shell::CommandBar* BookingWindow::startCommandBar(const CycleTexts& texts)
{
    auto* bar = new shell::CommandBar(this);
    btn_kaydet = barButton(bar, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5"),
                           [this] { btn_kaydetClick(); });
    btn_yeni = barButton(bar, "btn_yeni", texts.newText, QStringLiteral("Yeni Kayit F2"), [this] { btn_yeniClick(); });
    btn_degistir =
        barButton(bar, "btn_degistir", QStringLiteral("Değiştir"), texts.changeHint, [this] { btn_degistirClick(); });
    btn_iptal = barButton(bar, "btn_iptal", QStringLiteral("İptal"), texts.cancelHint, [this] { btn_iptalClick(); });
    btn_sil = barButton(bar, "btn_sil", texts.removeText, texts.removeHint, [this] { btn_silClick(); });
    return bar;
}

QPushButton* BookingWindow::barButton(shell::CommandBar* bar, const char* name, const QString& text,
                                      const QString& hint, const std::function<void()>& click)
{
    QPushButton* b = bar->add(name, text, hint);
    // An empty function leaves the button unconnected, so a caller can connect it itself.
    if (click) connect(b, &QPushButton::clicked, this, [click] { click(); });
    return b;
}

QComboBox* BookingWindow::finishCommandBar(shell::CommandBar* bar, const QString& closeHint, bool quickMenu)
{
    QComboBox* quick = nullptr;
    if (quickMenu) {
        quick = addQuickMenuBox(bar);
        bar->addControl(quick);
    }
    btn_kapat = barButton(bar, "btn_kapat", QStringLiteral("Kapat"), closeHint, [this] { close(); });
    // The cast is unchecked: the window's own layout has to be a vertical box layout. Index 0 puts
    // the bar above everything else.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    return quick;
}

void BookingWindow::followLock(const QList<QWidget*>& whenLocked)
{
    // The list of extra buttons is captured by value because the connection outlives this call.
    // The pages are read through the window at each change, so a page added later is included from
    // the next lock change on. The new and delete buttons must exist before this runs, as the last
    // line uses them at once.
    const auto follow = [this, whenLocked](bool locked) {
        for (QWidget* p : m_pages) p->setEnabled(!locked);
        for (QWidget* b : QList<QWidget*>{btn_yeni, btn_sil} + whenLocked) b->setEnabled(locked);
        grid->setEnabled(locked);
    };
    connect(&frame(), &shell::RecordFrame::lockChanged, this, follow);
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    // The window opens locked.
    follow(true);
}

// The list and the record cycle.

void BookingWindow::captionList(const QStringList& hidden)
{
    if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
        model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"));
        for (const columns::TableColumn& c : m_boxes.table().columns()) model->setCaption(c.name, c.caption);
    }
    // Columns are hidden by the index of the dataset field, which relies on the grid showing the
    // fields in dataset order.
    for (int c = 0; c < dataset().fieldCount(); ++c)
        grid->setColumnHidden(c, hidden.contains(dataset().fieldInfo(c).name));
}

void BookingWindow::showCurrent()
{
    // While a booking is open the boxes hold typed values, and filling them from the list would
    // overwrite those.
    if (!isRecordLocked()) return;
    m_boxes.fill(hasRecord() ? m_boxes.table().fromDataset(dataset()) : RecordValues{});
}

RecordOutcome BookingWindow::removeRecord()
{
    return removeStored(dataset().asInteger(QStringLiteral("KAYITNO")));
}

bool BookingWindow::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool BookingWindow::mayRun(Command command)
{
    // Windows without named rights keep the base class's check. Otherwise each command asks for
    // its own right, and all but the delete add a text naming it.
    if (!m_namedRights) return RecordWindow::mayRun(command);
    switch (command) {
        case Command::New:
            return frame().require(Right::YENIKAYIT, QStringLiteral(".(Yetki:YeniKayıt)"));
        case Command::Save:
            return frame().require(Right::KAYIT, QStringLiteral(".(Yetki:Kayıt)"));
        case Command::Change:
            return frame().require(Right::DEGISTIRME, QStringLiteral(".(Yetki.Değiştirme)"));
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    return false;
}

void BookingWindow::afterSave(const RecordOutcome& outcome)
{
    reopen(outcome.key);
}

void BookingWindow::afterRemove(const RecordOutcome&)
{
    reopen(0);
}

void BookingWindow::afterCancel()
{
    // Puts the stored values back over the abandoned entry. The record must be locked again by
    // now, since showCurrent does nothing while it is open.
    rowChanged();
}

RecordOutcome BookingWindow::saveAsked(const QString& question,
                                       const std::function<RecordOutcome(const RecordValues&)>& save)
{
    // Read before the question, so an unreadable box ends the save without asking.
    const std::optional<RecordValues> booking = m_boxes.read(messages());
    if (!booking) return RecordOutcome::nothing();
    // The second press of "Değiştir" saves without asking.
    if (!savingByChange() && !messages().question(question)) return RecordOutcome::nothing();
    return save(*booking);
}

// The pickers.

bool BookingWindow::edit(const std::function<void(RecordValues&)>& change)
{
    // Starts from everything typed so far, so a pick keeps the other entries. One unreadable box,
    // even of another column, stops the change and leaves the boxes as they are.
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

bool BookingWindow::takeEarlierValueOf(const QString& table, const QString& column)
{
    return takeEarlierValue(column, [&] {
        shell::DistinctValueRequest request;
        request.tablo = table;
        request.alan = column;
        return request;
    });
}

void BookingWindow::onLeaving(const QStringList& columns, const std::function<void()>& run)
{
    // Only line edits are connected; a column with another kind of box, or with none, is skipped
    // without notice.
    for (const QString& c : columns)
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(c)))
            connect(e, &QLineEdit::editingFinished, this, [this, run] {
                // Without the two tests, a recalculation could run while the code fills the boxes,
                // or on a booking that is only shown.
                if (!m_boxes.filling() && !isRecordLocked()) run();
            });
}

bool BookingWindow::takeEarlierValue(const QString& column, const std::function<shell::DistinctValueRequest()>& request)
{
    if (isRecordLocked()) return false;
    // The request is built only when no pickValue hook is set.
    const std::optional<QString> value =
        pickValue ? pickValue(column) : shell::pickDistinctValue(m_session, messages(), this, request());
    if (!value) return false;
    return edit([&](RecordValues& r) { r.set(column, *value); });
}

std::optional<QVariantHash> BookingWindow::chooseTicketCard(const std::function<std::optional<QVariantHash>()>& hook)
{
    // A hook replaces the picker window completely, so its card should use the same keys as the
    // six copied below.
    if (hook) return hook();
    stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    QVariantHash card;
    for (const char* c : {"STOKNO", "MALZEMEADI", "SATISFIYATI1", "ALISFIYATI1", "KDV", "PARABIRIMI"})
        card.insert(QString::fromLatin1(c), row->value(QString::fromLatin1(c)));
    return card;
}

}  // namespace nor::realestate
