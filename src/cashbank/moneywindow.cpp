/*
 * Holds what the cash and bank windows share: building the entry form cell by cell, moving values
 * between the boxes and a row, and running the new, change, save, delete, transfer and print
 * commands. Boxes are registered by field name in m_boxes, and text, setText, number and date
 * reach them through that map. m_key is the number of the shown record, 0 while a new row is in
 * entry or the list is empty. Steps that may be refused run inside guarded, which turns the known
 * exceptions into messages, and followList brings the form back in line with the list.
 */
#include "moneywindow.h"

#include "accountbalance.h"
#include "booklink.h"
#include "captionfiles.h"
#include "cashboxes.h"
#include "database.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "elidedlabel.h"
#include "fieldkind.h"
#include "gridtexts.h"
#include "ledgerpostingerror.h"
#include "menuparameters.h"
#include "messages.h"
#include "moneycards.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_santiye_kaydi.h"
#include "transaction.h"
#include "typedinput.h"
#include "unvoucheredmoney.h"
#include "vouchererror.h"
#include "windowrules.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::cashbank {
namespace {

constexpr int kFormColumns = 3;  // pairs of caption and box on one line

// A button's width from its caption, with a letter's room on either side:
// the style sizes a long caption to touch the frame, and its last letters
// then look cut off. A short caption keeps the style's own width.
void fitToCaption(QPushButton* button)
{
    const QFontMetrics metrics = button->fontMetrics();
    QString caption = button->text();
    // An & that marks a shortcut letter is not drawn, so it must not count towards the width. Of a
    // doubled && the pattern leaves one, which is what the button draws.
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int room = metrics.horizontalAdvance(caption) + 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    // With a caption 60 pixels wide and an M of 10, room is 80: a style width of 95 stays, one of
    // 70 is raised to 80.
    button->setMinimumWidth(std::max(button->sizeHint().width(), room));
}

}  // namespace

// The panel, grid, menu and status bar come from RecordWindow and are only added to here. The form
// starts as one grid in the panel; the add functions fill it afterwards, in the order they are
// called.
MoneyWindow::MoneyWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition,
                         MoneyParameters::Window kind, QWidget* parent)
    : RecordWindow(session, messages, std::move(definition), parent), m_kind(kind)
{
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new QGridLayout;
    outer->addLayout(m_form);
    // The command buttons stay usable while the entry panel is locked.
    m_buttons = new QHBoxLayout;
    m_tools = new QHBoxLayout;
    // The tool row goes above the panel and the command buttons below it. The panel's index is
    // asked for at each insert, because an insert above it moves it. A window whose own layout is
    // not a vertical box gets both rows inside the panel's layout.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) {
        main->insertLayout(main->indexOf(panel) + 1, m_buttons);
        main->insertLayout(main->indexOf(panel), m_tools);
    } else {
        outer->insertLayout(0, m_tools);
        outer->addLayout(m_buttons);
    }
    // The status bar's texts keep to their widths, so that they never cover
    // one another. The balance takes the width of its figures: at a fixed
    // 400 pixels a balance in the hundreds of thousands lost its side
    // ("Alacak") while the bar had room to spare.
    lbl_bakiye = statusText(this);
    lbl_bakiye->setObjectName(QStringLiteral("lbl_bakiye"));
    statusBar->addPermanentWidget(lbl_bakiye);
    lbl_fisyok = new QLabel(this);
    lbl_fisyok->setObjectName(QStringLiteral("lbl_fisyok"));
    lbl_fisyok->setForegroundRole(QPalette::Link);
    lbl_fisyok->hide();
    // The tool row is already in place, so inserting at the panel's index puts this hidden notice
    // between the two.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout()))
        main->insertWidget(main->indexOf(panel), lbl_fisyok);
    else
        outer->insertWidget(0, lbl_fisyok);
    // The empty-grid text lies over the list's viewport while the list has no rows.
    lbl_bos = new QLabel(grid->viewport());
    lbl_bos->setObjectName(QStringLiteral("lbl_bos"));
    lbl_bos->setWordWrap(true);
    lbl_bos->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Without this the label would take the clicks meant for the list under it.
    lbl_bos->setAttribute(Qt::WA_TransparentForMouseEvents);
    lbl_bos->setForegroundRole(QPalette::PlaceholderText);
    auto* overlay = new QVBoxLayout(grid->viewport());
    overlay->addWidget(lbl_bos, 0, Qt::AlignTop);
    setEmptyGridText(gridtexts::cxGridToTr(QStringLiteral("<No data to display>")));
    // The row count can change through a reset, a layout change, an insert or a removal, so the
    // text follows each of these signals. It is also called once by hand below, since no signal
    // reports the state at the start.
    const auto followRows = [this] { lbl_bos->setVisible(!grid->model() || grid->model()->rowCount() == 0); };
    connect(grid->model(), &QAbstractItemModel::modelReset, this, followRows);
    connect(grid->model(), &QAbstractItemModel::layoutChanged, this, followRows);
    connect(grid->model(), &QAbstractItemModel::rowsInserted, this, followRows);
    connect(grid->model(), &QAbstractItemModel::rowsRemoved, this, followRows);
    followRows();

    // When the search reports that it did not run, the focus goes to the list instead.
    takeCommand(Arama1, [this] {
        if (!searchClick()) grid->setFocus();
    });
    // This fires for list moves during an entry too; followList itself ignores them while the
    // record is open.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { followList(); });
    // The list shows money as the boxes do (kept by name for every list it opens).
    for (const char* amount : {"TUTAR", "GELIR", "GIDER", "TLTUTARI", "DOLARTUTARI", "EUROTUTARI", "BORC", "ALACAK",
                               "BAKIYE", "CEVRILECEKTUTAR", "VADELITUTAR"})
        dataset().setDisplayFormat(QString::fromLatin1(amount), QStringLiteral("#,##0.00"));

    Islemler1 = menuBar->addMenu(QStringLiteral("İşlemler"));
    // showWindow and showPrint are replaceable function members. These defaults are modal: they
    // return once the window is closed, and the callers keep the shown objects alive for just that
    // long.
    showWindow = [](QDialog& window) { window.exec(); };
    showPrint = [this](MoneyPrint& print) {
        // The preview gets a pointer into print as well as the shared document, so print has to
        // live until exec returns; printClick holds it across the call.
        const std::shared_ptr<ReportDocument> document = print.report.prepare();
        ReportPreviewWindow preview(document, &print.report, this->messages(), this);
        preview.exec();
    };
}

MoneyWindow::~MoneyWindow() = default;

MoneyParameters MoneyWindow::parameters() const
{
    QStringList values;
    // Parameters are numbered from 1, so index 0 of the list holds parameter 1.
    for (int i = 1; i <= MoneyParameters::count(m_kind); ++i) values << parameter(i);
    return MoneyParameters(m_kind, values);
}

MoneyContext MoneyWindow::context() const
{
    // The cast is there because session() is not const; the session is only read. The day is taken
    // at each call, so a window left open past midnight works with the new date from its next
    // command on.
    auto& self = const_cast<MoneyWindow&>(*this);
    return {self.session().ctx.aktifsirketkodu, self.session().ctx.kullanici, QDate::currentDate(),
            self.session().ctx.programyolu};
}

QLabel* MoneyWindow::captionLabel(const QString& field, const QString& caption)
{
    // Named after its box, so that caption files and windows find it.
    auto* label = new QLabel(caption, panel);
    label->setObjectName(QStringLiteral("lbl_") + field.toLower());
    return label;
}

QLineEdit* MoneyWindow::addEdit(const QString& field, const QString& caption, std::function<void()> pick)
{
    return placeEdit(field, caption, std::move(pick));
}

QLineEdit* MoneyWindow::addDate(const QString& field, const QString& caption, std::function<void()> pick)
{
    // The entry in m_typed is what makes the save check this box; the text stored with it is the
    // message shown when the typed date cannot be read.
    m_typed.append({field, Reading::Date, caption + QStringLiteral(" : ") + displayformat::kInvalidDate});
    QLineEdit* box = placeEdit(field, caption, std::move(pick));
    // The program's date hint: the frame keeps such a box to one date.
    makeTypedBox(box);
    return box;
}

QLineEdit* MoneyWindow::addNumber(const QString& field, const QString& caption, const QString& refusal)
{
    // A caller may give its own message; otherwise it is the caption followed by the general text
    // for an unreadable number.
    m_typed.append({field, Reading::Number,
                    refusal.isEmpty() ? caption + QStringLiteral(" : ") + displayformat::kInvalidNumber : refusal});
    QLineEdit* box = placeEdit(field, caption, {});
    // A typed figure takes the form a stored one is shown in once the box is left.
    shell::showTypedFigures(box, displayformat::fieldPattern(field, QMetaType::Double));
    return box;
}

// Finds the typed boxes whose text cannot be read as their kind. An empty box is no problem here,
// since whether a value is required is for the save's own checks. Problems come out in the order
// the boxes were added, so the first of them is the one guarded focuses.
QList<SaveProblem> MoneyWindow::unreadableBoxes() const
{
    QList<SaveProblem> out;
    for (const TypedBox& b : m_typed) {
        const QString typed = text(b.field);
        if (typed.isEmpty()) continue;
        bool reads = true;
        if (b.reading == Reading::Date)
            reads = shell::DateInput::parse(typed).kind == shell::DateInput::Kind::Date;
        else
            (void)displayformat::parseNumber(typed, &reads);
        if (!reads) out.append({b.refusal, b.field});
    }
    return out;
}

QLineEdit* MoneyWindow::placeEdit(const QString& field, const QString& caption, std::function<void()> pick)
{
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("edt_") + field.toLower());
    // A form cell is three grid columns wide: caption, box, picker button. Cell 4 gives row 1 and
    // column 3, so its caption is in column 3, its box in column 4 and its button in column 5.
    // Without a picker the third column stays empty and the boxes still line up.
    const int row = m_nextCell / kFormColumns;
    const int column = (m_nextCell % kFormColumns) * 3;
    m_form->addWidget(captionLabel(field, caption), row, column);
    m_form->addWidget(edit, row, column + 1);
    if (pick) {
        auto* button = new QPushButton(QStringLiteral("..."), panel);
        button->setObjectName(QStringLiteral("btn_") + field.toLower());
        button->setFixedWidth(28);
        connect(button, &QPushButton::clicked, this, std::move(pick));
        m_form->addWidget(button, row, column + 2);
    }
    ++m_nextCell;
    m_boxes.insert(field, edit);
    return edit;
}

void MoneyWindow::limitToColumns(const columns::ColumnList& texts)
{
    // Works on the boxes already placed, so it has to run after they are added. A column without a
    // line edit, or with a width of 0 or less, is left without a limit.
    for (const columns::ColumnWidth& c : texts.widths)
        if (auto* edit = qobject_cast<QLineEdit*>(m_boxes.value(c.column)); edit && c.width > 0)
            edit->setMaxLength(c.width);
}

QComboBox* MoneyWindow::addCombo(const QString& field, const QString& caption, const QStringList& items)
{
    auto* combo = new QComboBox(panel);
    combo->setObjectName(QStringLiteral("cmb_") + field.toLower());
    combo->addItems(items);
    const int row = m_nextCell / kFormColumns;
    const int column = (m_nextCell % kFormColumns) * 3;
    m_form->addWidget(captionLabel(field, caption), row, column);
    m_form->addWidget(combo, row, column + 1);
    ++m_nextCell;
    m_boxes.insert(field, combo);
    return combo;
}

QCheckBox* MoneyWindow::addTick(const QString& field, const QString& caption)
{
    // The caption is part of the tick itself, so the cell's caption column stays empty. The value
    // is read and set as "E" or "H" through text and setText.
    auto* tick = new QCheckBox(caption, panel);
    tick->setObjectName(QStringLiteral("chk_") + field.toLower());
    const int row = m_nextCell / kFormColumns;
    const int column = (m_nextCell % kFormColumns) * 3;
    // A tick's caption may be longer than a box: it takes the box's and the button's cells.
    m_form->addWidget(tick, row, column + 1, 1, 2);
    ++m_nextCell;
    m_boxes.insert(field, tick);
    return tick;
}

QPushButton* MoneyWindow::addPanelButton(const QString& caption, const QString& name, std::function<void()> slot)
{
    // Once addPage has run, the grid belongs to a tab page, and the button must be a child of that
    // page to show and hide with it.
    auto* button = new QPushButton(caption, m_form->parentWidget() ? m_form->parentWidget() : panel);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, std::move(slot));
    // The offset of 1 puts the button in the box column, under or over the edits rather than the
    // captions.
    m_form->addWidget(button, m_nextCell / kFormColumns, (m_nextCell % kFormColumns) * 3 + 1);
    ++m_nextCell;
    return button;
}

const QString MoneyWindow::kQuickMenuBar = QStringLiteral("pnl_hizlimenu");

void MoneyWindow::addQuickMenuPlace()
{
    // An empty widget that takes its place in the tool row in the order of the calls; it is found
    // by its object name.
    auto* place = new QWidget(this);
    place->setObjectName(kQuickMenuBar);
    m_tools->addWidget(place);
}

// Opens a tab page and makes it the target of the add functions that follow: m_form becomes the
// page's grid and the cell counter starts again at 0. There is no way back to an earlier grid, so
// boxes meant to stand above the tabs must be added before the first page.
QWidget* MoneyWindow::addPage(const QString& caption, const QString& name)
{
    if (!m_pages) {
        m_pages = new QTabWidget(panel);
        m_pages->setObjectName(QStringLiteral("pgc_giris"));
        if (auto* outer = qobject_cast<QVBoxLayout*>(panel->layout())) {
            // On the first page m_form is still the panel's own grid, so this search for its place
            // has to come before m_form is replaced below.
            int after = 0;
            while (after < outer->count() && outer->itemAt(after)->layout() != m_form) ++after;
            outer->insertWidget(after + 1, m_pages);
        }
    }
    auto* page = new QWidget(m_pages);
    page->setObjectName(name);
    m_form = new QGridLayout(page);
    // The boxes keep their lines at the top of a page taller than they need.
    m_form->setAlignment(Qt::AlignTop);
    m_pages->addTab(page, caption);
    m_nextCell = 0;
    return page;
}

void MoneyWindow::startLine()
{
    // From cell 4 the counter moves to 4 + 3 - 1 = 6, the start of the third line; a counter
    // already at 6 stays there.
    if (m_nextCell % kFormColumns != 0) m_nextCell += kFormColumns - m_nextCell % kFormColumns;
}

QLabel* MoneyWindow::addHeading(const QString& text, const QString& name)
{
    // A heading starts a line of its own; the boxes after it start the next one.
    startLine();
    auto* heading = new QLabel(text, m_form->parentWidget() ? m_form->parentWidget() : panel);
    heading->setObjectName(name);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The heading spans all nine grid columns. Moving on by three cells keeps the next box off its
    // line.
    m_form->addWidget(heading, m_nextCell / kFormColumns, 0, 1, kFormColumns * 3);
    m_nextCell += kFormColumns;
    return heading;
}

void MoneyWindow::addMoneyValues()
{
    addHeading(QStringLiteral("İşlemin Parasal Değerleri"), QStringLiteral("lbl_parasaldegerler"));
    // The user cannot type into these boxes, but they are registered as numbers like the others,
    // so they are formatted the same way and take part in the check for unreadable text.
    for (const auto& [column, caption] :
         {std::pair{"TLTUTARI", "TL"}, std::pair{"DOLARTUTARI", "Usd"}, std::pair{"EUROTUTARI", "Euro"}})
        addNumber(QString::fromLatin1(column), QString::fromLatin1(caption))->setReadOnly(true);
}

QPushButton* MoneyWindow::addButton(const QString& caption, std::function<void()> slot)
{
    // The button belongs to the window and goes into the command row, not into the form grid.
    auto* button = new QPushButton(caption, this);
    connect(button, &QPushButton::clicked, this, std::move(slot));
    fitToCaption(button);
    m_buttons->addWidget(button);
    return button;
}

QPushButton* MoneyWindow::addToolButton(const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    addToolButton(button);
    return button;
}

void MoneyWindow::addToolButton(QPushButton* button)
{
    // Takes a button the caller made. Adding it to the row also gives it its parent, so the caller
    // does not delete it.
    fitToCaption(button);
    m_tools->addWidget(button);
}

void MoneyWindow::setEmptyGridText(const QString& text)
{
    lbl_bos->setText(text);
}

QAction* MoneyWindow::addQuickMenuItem(const QString& caption, const QString& key, Qt::Key shortcut)
{
    // The key is copied into the handler and is also part of the object name, so an item can be
    // found again by its key.
    QAction* a = Diger1->addAction(caption, this, [this, key] { openQuickMenu(key); });
    a->setObjectName(QStringLiteral("HizliMenu_") + key);
    a->setShortcut(QKeySequence(shortcut));
    return a;
}

void MoneyWindow::addCommandButtons(const QString& printCaption, const QString& printName)
{
    // The key names in these captions are plain text; no shortcut is bound here. addButton returns
    // the button so that its object name can be set in the same statement.
    addButton(QStringLiteral("Yeni  F2"), [this] { btn_yeniClick(); })->setObjectName(QStringLiteral("btn_yeni"));
    addButton(QStringLiteral("Kaydet  F5"), [this] { btn_kaydetClick(); })->setObjectName(QStringLiteral("btn_kaydet"));
    addButton(QStringLiteral("Değiştir  F4"), [this] {
        btn_degistirClick();
    })->setObjectName(QStringLiteral("btn_degistir"));
    addButton(QStringLiteral("İptal  F3"), [this] { btn_iptalClick(); })->setObjectName(QStringLiteral("btn_iptal"));
    addButton(QStringLiteral("Sil"), [this] { btn_silClick(); })->setObjectName(QStringLiteral("btn_sil"));
    if (!printCaption.isEmpty()) addButton(printCaption, [this] { printClick(); })->setObjectName(printName);
}

std::optional<shell::NotesTarget> MoneyWindow::notesTarget()
{
    // Notes hang on a stored row, so there is no target while a row is being entered or changed,
    // when the boxes may differ from what is stored, nor when no row is shown.
    if (!isRecordLocked() || m_key == 0) return std::nullopt;
    const QString kind = m_kind == MoneyParameters::Window::Bank ? QStringLiteral("Banka") : QStringLiteral("Kasa");
    return shell::NotesTarget{m_key, kind, text(QStringLiteral("CARIKOD")), text(QStringLiteral("CARIUNVAN"))};
}

std::optional<shell::AttachmentTarget> MoneyWindow::attachmentTarget()
{
    // The same condition as for notes: the attachment needs a stored row's number and the values
    // stored with it.
    if (!isRecordLocked() || m_key == 0) return std::nullopt;
    shell::AttachmentTarget target;
    target.evrakkayitno = m_key;
    target.evrakturu = m_kind == MoneyParameters::Window::Bank ? QStringLiteral("Banka") : QStringLiteral("Kasa");
    target.carikod = text(QStringLiteral("CARIKOD"));
    target.cariunvan = text(QStringLiteral("CARIUNVAN"));
    target.aciklama = attachmentDescription();
    return target;
}

QString MoneyWindow::text(const QString& field) const
{
    // An unknown field gives an empty string, just like an empty box, so a misspelled name goes
    // unnoticed. A tick is never empty: it gives "E" or "H".
    QWidget* w = m_boxes.value(field);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().trimmed();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().trimmed();
    if (auto* tick = qobject_cast<QCheckBox*>(w)) return tick->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    return {};
}

void MoneyWindow::setText(const QString& field, const QString& value)
{
    // A field without a box is passed over silently, because the casts of a null pointer give
    // null.
    QWidget* w = m_boxes.value(field);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // This match ignores case, so a stored "tl" selects an entry "TL", and text then returns
        // the list's spelling.
        const int index = combo->findText(value, Qt::MatchFixedString);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(value);
        else if (!value.isEmpty()) {
            // A stored value the list does not offer stays readable.
            combo->addItem(value);
            combo->setCurrentIndex(combo->count() - 1);
        } else {
            // An empty value shows empty, never the choice of the row shown before.
            combo->setCurrentIndex(-1);
        }
    } else if (auto* tick = qobject_cast<QCheckBox*>(w)) {
        // Any value other than exactly "E", an empty one included, clears the tick.
        tick->setChecked(value == QLatin1String("E"));
    }
}

// Tells three cases apart: a readable number gives its value, an empty box gives none with ok
// true, and unreadable text gives none with ok false. A caller that passes no ok cannot tell the
// last two apart, which is why a save refuses unreadable boxes before it reads the form.
std::optional<double> MoneyWindow::number(const QString& field, bool* ok) const
{
    const QString t = text(field);
    if (ok) *ok = true;
    if (t.isEmpty()) return std::nullopt;
    bool good = false;
    const double v = displayformat::parseNumber(t, &good);
    if (ok) *ok = good;
    if (!good) return std::nullopt;
    return v;
}

void MoneyWindow::setNumber(const QString& field, const std::optional<double>& value)
{
    // By what the field holds: an amount with two places, a rate with its places, a count whole.
    setText(field, value ? displayformat::formatNumber(*value, displayformat::fieldPattern(field, QMetaType::Double))
                         : QString());
}

QDateTime MoneyWindow::date(const QString& field) const
{
    // The time is midnight. Empty and unreadable text both give an invalid date here; only
    // unreadableBoxes tells them apart.
    const shell::DateInput in = shell::DateInput::parse(text(field));
    return in.kind == shell::DateInput::Kind::Date ? QDateTime(in.date, QTime(0, 0)) : QDateTime();
}

void MoneyWindow::setDate(const QString& field, const QDateTime& value)
{
    setText(field, shownDate(value));
}

// Sets the currency of a new row from its account. The currency passed in comes first, then the
// one on the account's card; if both are blank the box keeps what it has. A stored row is left
// alone, so giving it another account does not change its currency.
void MoneyWindow::takeAccountCurrency(const QString& carikod, const QString& currency)
{
    if (!isNewRecord() || carikod.trimmed().isEmpty()) return;
    QString own = currency.trimmed();
    // A failed lookup is reported by guarded and leaves own empty, so the entry can go on with the
    // currency already in the box.
    if (own.isEmpty())
        guarded([&] {
            own = accounts::AccountBalance(session().db, session().db.defaultTransaction())
                      .cardCurrency({session().ctx.aktifsirketkodu, carikod})
                      .value_or(QString())
                      .trimmed();
        });
    if (!own.isEmpty()) setText(QStringLiteral("PARABIRIMI"), own);
}

// Runs a step and turns the known exceptions into messages: refusals as warnings, report and
// database failures as errors. A MoneyRefusal also moves the focus to the box of its first
// problem, if that field has one. It returns false when the step was cut short; values the step
// had already set in the caller remain, and other exception types pass through.
bool MoneyWindow::guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const MoneyRefusal& e) {
        messages().warning(e.message());
        if (!e.problems().isEmpty() && m_boxes.contains(e.problems().first().field))
            focusBox(m_boxes.value(e.problems().first().field));
    } catch (const BookPostingError& e) {
        messages().warning(QString::fromUtf8(e.what()));
    } catch (const accounts::LedgerPostingError& e) {
        messages().warning(QString::fromUtf8(e.what()));
    } catch (const ledger::VoucherError& e) {
        messages().warning(QString::fromUtf8(e.what()));
    } catch (const ReportError& e) {
        messages().error(QString::fromUtf8(e.what()));
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

// Runs step, and once more after asking for a cash box if the first run was refused for want of
// one. The step must read chosen at the time it runs, since the choice is written there between
// the two runs. A refusal of the second run is not caught here and goes to the caller, so this is
// meant to be called inside guarded.
void MoneyWindow::withChosenBox(const std::function<std::optional<BoxChoice>()>& pick, BoxChoice& chosen,
                                const std::function<void()>& step)
{
    try {
        step();
        return;
    } catch (const MoneyRefusal& e) {
        // Only the refusal for want of a box is answered by asking; a box
        // that does not exist, or any other problem, stands as it is.
        const bool noBox = std::any_of(e.problems().cbegin(), e.problems().cend(),
                                       [](const SaveProblem& p) { return p.message == CashBoxes::kChooseBox; });
        // A company without any box has nothing to choose from: the refusal says so.
        if (!noBox || !pick || !CashBoxes(session().db, session().db.defaultTransaction(), context().company).any())
            throw;
        const std::optional<BoxChoice> box = pick();
        // Boxes there are: the user chose none, and is told so rather than that there is none.
        if (!box) throw MoneyRefusal({{CashBoxes::kNoBoxChosen, QStringLiteral("KASAADI")}});
        // The step gets the choice through chosen, while the form shows it to the user.
        chosen = *box;
        setText(QStringLiteral("KASAADI"), box->kasaadi);
    }
    // The first attempt was refused before it wrote anything: it runs again with the box.
    step();
}

// The number of the list's current row. A closed list, an empty one and one without a current row
// all give 0, which the window uses throughout as "no record".
qint64 MoneyWindow::listKey() const
{
    auto& ds = const_cast<MoneyWindow&>(*this).dataset();
    if (!ds.isOpen() || ds.rowCount() == 0 || ds.currentRow() < 0) return 0;
    return ds.value(QStringLiteral("KAYITNO")).toLongLong();
}

void MoneyWindow::loadData()
{
    reloadList();
}

// Keeps one step for the next show; a second call before then replaces the first. If the window is
// already visible the step runs at once: the null event skips the base handler and the shown
// signal.
void MoneyWindow::whenShown(std::function<void()> step)
{
    m_whenShown = std::move(step);
    if (isVisible()) showEvent(nullptr);
}

void MoneyWindow::showEvent(QShowEvent* event)
{
    if (event) ModuleWindow::showEvent(event);
    if (!m_voucherSwitchAsked) {
        // Set before the question is asked, so later shows do not repeat it, even after a failed
        // lookup.
        m_voucherSwitchAsked = true;
        tellVoucherSwitch();
    }
    // The frame locks the panel when it first shows; the step runs after it.
    if (m_whenShown) {
        // The step is moved out and the member cleared before it runs. A step that causes another
        // show event is then not started twice, and one that calls whenShown does not have its new
        // step wiped out.
        const std::function<void()> step = std::move(m_whenShown);
        m_whenShown = nullptr;
        step();
    }
    if (event) emit shown();
}

// Shows the notice that vouchers are switched off, and only where it matters: the window has such
// a switch, it is off, and the company has a chart of accounts. The database is asked only after
// the switch has been found off.
void MoneyWindow::tellVoucherSwitch()
{
    const std::optional<VoucherSwitch> voucher = voucherSwitch();
    if (!voucher || voucher->on) return;
    bool chart = false;
    if (!guarded([&] {
            chart =
                ledger::UnvoucheredMoney(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                    .hasChart();
        }))
        return;
    // tellOnce is asked last, so that a notice which is not going to be shown is not counted as
    // told.
    if (!chart || !session().tellOnce(QStringLiteral("fisyok/") + definition().windowKey)) return;
    lbl_fisyok->setText(ledger::UnvoucheredMoney::switchOffNotice(voucher->position));
    lbl_fisyok->show();
}

// Opens the chosen list, or the window's standard one, and brings the form in line with it. With a
// key of 0 no particular row is looked for. followList runs even if opening failed, so the form
// does not keep a row the list no longer stands on.
void MoneyWindow::reloadList(qint64 key)
{
    guarded([&] {
        (m_shownList ? *m_shownList : listStatement()).openIn(dataset());
        // A row just saved can lie outside the list's conditions. It is then opened alone, so that
        // the user still sees it; if there is no statement for a single row, the list stays as
        // opened.
        if (key != 0 && !dataset().locate(QStringLiteral("KAYITNO"), key))
            if (const std::optional<columns::ListStatement> alone = rowStatement(key)) alone->openIn(dataset());
    });
    followList();
}

// A given list stays in force for later reloads, such as those after a save or delete; an empty
// argument goes back to the window's standard list.
void MoneyWindow::openList(std::optional<columns::ListStatement> list)
{
    m_shownList = std::move(list);
    reloadList();
}

void MoneyWindow::followList()
{
    // While a row is being entered or changed, the form belongs to the user, and a move in the
    // list must not write over it. Callers that want the form refreshed have to lock the record
    // first.
    if (!isRecordLocked()) return;
    m_key = listKey();
    // An empty list leaves nothing on screen: a cancelled new row's values go with it.
    if (m_key == 0)
        guarded([&] { clearForNew(); });
    else
        guarded([&] { showRow(m_key); });
}

shell::RecordOutcome MoneyWindow::newRecord()
{
    // With the key at 0 the window no longer points at the row shown before, so notes, attachments
    // and printing cannot pick it up during the entry.
    m_key = 0;
    clearForNew();
    if (const QString status = newRowStatus(); !status.isEmpty()) statusBar->showMessage(status);
    return shell::RecordOutcome::ok();
}

void MoneyWindow::afterChangeStarted()
{
    if (const QString status = changeStatus(); !status.isEmpty()) statusBar->showMessage(status);
}

// Asked before a command runs. New and Save depend on a right alone, checked through the frame;
// Change and Remove also depend on the state of the row, and their refusal text is shown here.
bool MoneyWindow::mayRun(Command command)
{
    std::optional<QString> refusal;
    switch (command) {
        case Command::New:
            return frame().require(shell::Right::YENIKAYIT);
        case Command::Save:
            return frame().require(shell::Right::KAYIT);
        case Command::Change:
            // The second press saves what was changed: the save's own checks run then.
            if (state() == State::Open) return true;
            refusal = changeRefusal();
            break;
        case Command::Remove:
            refusal = deleteRefusal();
            break;
    }
    if (refusal) messages().warning(*refusal);
    return !refusal;
}

// Throws instead of returning a result, so it has to run inside guarded, which shows the message
// and focuses the first unreadable box.
void MoneyWindow::refuseUnreadableBoxes() const
{
    if (const QList<SaveProblem> unreadable = unreadableBoxes(); !unreadable.isEmpty()) throw MoneyRefusal(unreadable);
}

// Asks the user, checks the typed boxes and stores the form. The new key goes into the outcome,
// from which afterSave takes it.
shell::RecordOutcome MoneyWindow::saveRecord(bool)
{
    if (!messages().question(saveQuestion())) return shell::RecordOutcome::nothing();
    std::optional<qint64> saved;
    const bool done = guarded([&] {
        // This has to come before saveForm: number and date give nothing for text they cannot
        // read, so a mistyped value would otherwise pass as an empty one.
        refuseUnreadableBoxes();
        saved = saveForm();
    });
    // A refusal or failure was told by `guarded`; a cancelled step says nothing.
    if (!done || !saved) return shell::RecordOutcome::nothing();
    return shell::RecordOutcome::ok({}, *saved);
}

void MoneyWindow::afterSave(const shell::RecordOutcome& outcome)
{
    // The key is passed on so that the reload ends on the saved row. The status text and the
    // rowsChanged signal come after it, when the window already shows the new state.
    m_key = outcome.key;
    reloadList(m_key);
    statusBar->showMessage(savedText());
    emit rowsChanged();
}

void MoneyWindow::openSitePosting(const contracts::SiteMovementInputs& inputs)
{
    // The dialog lives on the stack, so whatever is assigned to showWindow must not return before
    // the dialog is done with.
    contracts::Tfrm_santiye_kaydi dialog(session(), messages(), this);
    dialog.inputs = inputs;
    showWindow(dialog);
}

shell::RecordOutcome MoneyWindow::removeRecord()
{
    // A copy, because m_key follows the list and may change if the removal moves the current row;
    // the outcome must name the row that was deleted.
    const qint64 key = m_key;
    if (!guarded([&] { removeRow(key); })) return shell::RecordOutcome::nothing();
    return shell::RecordOutcome::ok({}, key);
}

void MoneyWindow::afterRemove(const shell::RecordOutcome&)
{
    // The deleted number is dropped before the reload, which then takes the key of whatever row
    // the list stands on, or 0 if it is empty.
    m_key = 0;
    reloadList();
    emit rowsChanged();
    messages().information(shell::RecordFrame::kDeleted);
}

void MoneyWindow::afterCancel()
{
    // The new-row or change text no longer says what the window is doing.
    if (const QString shown = statusBar->currentMessage(); shown == newRowStatus() || shown == changeStatus())
        statusBar->clearMessage();
    // Puts the stored values of the list's current row back into the boxes, replacing what was
    // typed.
    followList();
}

bool MoneyWindow::userAtWindow() const
{
    // False while a dialog opened from this window is the active modal one, even though this
    // window is still open behind it.
    return QApplication::activeModalWidget() == this;
}

// Decides whether the window may close while a row is open. A new row has to be saved or cancelled
// first. For a stored row being changed, this is the second press of the change command, which
// saves, and its result decides.
bool MoneyWindow::mayCloseWithEntry()
{
    if (isNewRecord()) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    return btn_degistirClick();
}

// Enters a row handed over by another document: starts a new record, fills the boxes, saves
// without the usual question and shows the stored row. It returns true only once the row is
// stored; when the right, a check or the saving fails, the entry is cancelled again.
bool MoneyWindow::takeTransferredRow(const QVariantMap& values)
{
    // A row in entry is the user's own: a transfer never writes over it.
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Ekrandaki Kaydı Önce Kaydedin veya İptal Edin"));
        return false;
    }
    if (!btn_yeniClick()) return false;
    // Runs before the values are filled in, so a transferred value wins over one set here for the
    // same box.
    prepareTransferredRow();
    QLocale numbers(QLocale::Turkish);
    // 1234.5678 becomes "1234,5678"; with the group separator left on it would be "1.234,5678".
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Values for fields this window has no box for are skipped, so the sender may pass more
        // than the window shows.
        if (!m_boxes.contains(it.key())) continue;
        const QVariant& v = it.value();
        // A null value still carries its type, and a null number would be written as 0. Testing
        // for null first makes it clear the box instead.
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
            case QMetaType::UnknownType:
                setText(it.key(), {});
                break;
            case QMetaType::QDateTime:
            case QMetaType::QDate:
                setDate(it.key(), v.toDateTime());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
                // Full precision: rates carry more than two decimals.
                setText(it.key(), numbers.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest));
                break;
            default:
                setText(it.key(), v.toString().trimmed());
        }
    }
    // The save's own checks and postings, in one unit of work; a refusal saves nothing of the row.
    std::optional<qint64> saved;
    const auto save = [&] {
        refuseUnreadableBoxes();
        saved = saveForm();
    };
    // The order counts: without the save right nothing is attempted, and an empty saved after a
    // step without error means that it was cancelled. In each case the half-filled new row is
    // taken off the screen.
    if (!frame().require(shell::Right::KAYIT) || !guarded(save) || !saved) {
        btn_iptalClick();
        return false;
    }
    // The record has to be locked before afterSave, because followList leaves an open record alone
    // and the stored row would not be shown.
    frame().ekranikilitle();
    afterSave(shell::RecordOutcome::ok({}, *saved));
    return true;
}

QAction* MoneyWindow::addTransferCommand(int source, shell::Right right)
{
    // Kept for aktarmaClick, which checks the right at each click and sends the source along with
    // the request.
    m_transferSource = source;
    m_transferRight = right;
    QAction* a = Islemler1->addAction(QStringLiteral("Aktarma"), this, [this] { aktarmaClick(); });
    a->setObjectName(QStringLiteral("Aktarma1"));
    linkWindow(a, orders::DocumentTransferRequest::kWindowClass);
    return a;
}

bool MoneyWindow::aktarmaClick()
{
    // A negative source means that this window offers no transfer.
    if (m_transferSource < 0) return false;
    if (!rights().has(m_transferRight)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    orders::DocumentTransferRequest request;
    request.kaynakSecimi = m_transferSource;
    request.kaynak = transferKey();
    return openWindow(shell::WindowRequest::to(orders::DocumentTransferRequest::kWindowClass, request));
}

// Gives the menu caption file of a login language. Other languages get an empty name, and
// applyMenuFile then leaves the menu captions as they are.
QString MoneyWindow::menuFileFor(const QString& language)
{
    if (language == QStringLiteral("English")) return QStringLiteral("topmenu.txt");
    if (language == QStringLiteral("Français")) return QStringLiteral("menuhaut.txt");
    if (language == QStringLiteral("Deutsch")) return QStringLiteral("toptmenu.txt");
    return {};
}

// Puts the captions of the language's menu file on the commands. Returns false, with nothing
// changed, when the language has no such file or the file gives no lines.
bool MoneyWindow::applyMenuFile()
{
    const shell::LoginContext& ctx = session().ctx;
    const QString file = menuFileFor(ctx.dil);
    if (file.isEmpty()) return false;
    const QStringList lines = shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, file));
    if (lines.isEmpty()) return false;
    // Lines 6 and 8 name menu items these windows do not have.
    const QList<QPair<int, QAction*>> items{{1, Kaydet1},
                                            {2, Yeni1},
                                            {3, Sil1},
                                            {4, ptal1},
                                            {5, Degistir1},
                                            {7, Diger1->menuAction()},
                                            {9, Islemler1->menuAction()},
                                            {10, Kapat1},
                                            {11, Arama1}};
    for (const auto& [line, action] : items)
        if (line <= lines.size() && action) action->setText(lines.at(line - 1));
    return true;
}

// Gives the window the captions of the login language. Line and control are matched by position
// alone, so the order of controls must be that of the file. Without a caption file name the menu
// file is not applied either; with a name whose file gives no lines, it still is.
void MoneyWindow::applyLoginLanguage(const QString& captionFile, const QString& titleWord,
                                     const QList<QWidget*>& controls)
{
    const shell::LoginContext& ctx = session().ctx;
    if (captionFile.isEmpty()) return;
    const QStringList lines =
        shell::CaptionFiles::read(shell::CaptionFiles::path(ctx.programyolu, ctx.dil, captionFile));
    // Stops at the shorter of the two lists. An entry that is neither a label nor a button uses up
    // its line without effect, so a null entry can hold the place of a line that has no control.
    for (int i = 0; i < lines.size() && i < controls.size(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(controls[i]))
            label->setText(lines[i]);
        else if (auto* button = qobject_cast<QAbstractButton*>(controls[i]))
            button->setText(lines[i]);
    }
    // The title changes only while the caption file gives lines.
    if (!lines.isEmpty())
        setWindowTitle(titleWord + QStringLiteral("N O R E L S A             COMPANY : ") + ctx.aktifsirketkodu);
    applyMenuFile();
}

// Returns true only when a person was chosen and written; a cancelled choice leaves the box as it
// was.
bool MoneyWindow::pickPersonInto(const QString& field)
{
    // Like the panel's other pickers: only a row in entry or change takes a value.
    if (!pickPerson || !m_boxes.contains(field) || isRecordLocked()) return false;
    const std::optional<QString> person = pickPerson();
    if (!person) return false;
    setText(field, *person);
    return true;
}

bool MoneyWindow::printClick()
{
    // Only a stored row can be printed. The report is prepared inside guarded, so a refusal is
    // told there, and print keeps the prepared report alive until showPrint returns.
    if (m_key == 0) return false;
    std::unique_ptr<MoneyPrint> print;
    if (!guarded([&] { print = preparePrint(m_key); }) || !print) return false;
    if (showPrint) showPrint(*print);
    return true;
}

}  // namespace nor::cashbank
