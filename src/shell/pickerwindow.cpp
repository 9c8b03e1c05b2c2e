/*
 * Runs a picker dialog: a search box and column box over a grid, whose chosen row's key goes back
 * to the caller. PickerQuery holds the list and its rules, while this window turns typing, header
 * clicks and buttons into calls on it and then refreshes columns and totals. FormShow must run
 * before any search, because it loads the rights, opens the first list and sets m_shown, without
 * which typing is ignored. Both kayitsec and showEvent call it, and only the first call does the
 * work. Without a chosen row the result is "-1".
 */
#include "pickerwindow.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasettabletools.h"
#include "displayformat.h"
#include "messages.h"

#include "windowrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace nor::shell {
namespace {

// Used by the footer for a total field whose column is undefined or has no format of its own.
const QString kTotalPattern = QStringLiteral("#,###.00");

}  // namespace

// Guesses which letter case a search should try first. On Windows the Caps Lock state decides and
// the text is ignored; elsewhere the text itself decides.
LetterCase keyboardCase(const QString& text)
{
#ifdef Q_OS_WIN
    Q_UNUSED(text);
    // The low bit of GetKeyState is the toggle state, so this is 1 while Caps Lock is on, whether
    // or not the key is held down.
    return (GetKeyState(VK_CAPITAL) & 1) ? LetterCase::Upper : LetterCase::Lower;
#else
    bool letters = false;
    for (const QChar c : text) {
        if (!c.isLetter()) continue;
        letters = true;
        if (c.isLower()) return LetterCase::Lower;
    }
    // Non-letters do not count: "AB1" gives Upper, "Ab1" gives Lower at the "b", and "12" or an
    // empty text gives Lower.
    return letters ? LetterCase::Upper : LetterCase::Lower;
#endif
}

// Builds the widgets from the definition but opens no list; the grid and the detail panel are tied
// to a dataset that FormShow opens later. Widgets for options the definition leaves out are not
// created, so other methods test those pointers before use.
PickerWindow::PickerWindow(Session& session, Messages& messages, PickerDefinition definition, QWidget* parent)
    : QDialog(parent),
      capsLock(keyboardCase),
      m_session(session),
      m_messages(messages),
      m_query(std::make_unique<PickerQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                            std::move(definition)))
{
    // The parameter was moved into m_query, so from here on the definition has to be read through
    // the query.
    const PickerDefinition& def = m_query->definition();
    setWindowTitle(def.title);
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);

    m_searchBar = new QHBoxLayout;
    cbx_aranacak = new QComboBox(this);
    cbx_aranacak->setObjectName(QStringLiteral("cbx_aranacak"));
    cbx_aranacak->setEditable(true);
    // Fill first, then select: setSearchColumn looks among the items. The rights are not loaded
    // yet, so the full list goes in here and FormShow fills the box again.
    fillSearchColumns(def.searchColumns);
    setSearchColumn(def.searchColumn);
    auto* columnLabel = new QLabel(QStringLiteral("Aranacak Alan"), this);
    m_searchBar->addWidget(columnLabel);
    m_searchBar->addWidget(cbx_aranacak);
    columnLabel->setVisible(!def.searchColumns.isEmpty());
    cbx_aranacak->setVisible(!def.searchColumns.isEmpty());
    edt_ara = new QLineEdit(this);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    // PickerQuery compares texts in their first 100 characters, so a longer entry could not narrow
    // the list further.
    edt_ara->setMaxLength(100);
    edt_ara->setMinimumWidth(edt_ara->fontMetrics().averageCharWidth() * 30);
    m_searchBar->addWidget(new QLabel(QStringLiteral("Bul"), this));
    m_searchBar->addWidget(edt_ara, 1);
    // The search options stand on a row of their own under the search box:
    // beside it, a picker with every option was wider than a 1280-pixel screen.
    auto* options = new QHBoxLayout;
    options->setObjectName(QStringLiteral("optionBar"));
    if (def.containsOption) {
        chk_icinde = new QCheckBox(QStringLiteral("İçindeki Kelimeyi Ara"), this);
        chk_icinde->setObjectName(QStringLiteral("chk_icinde"));
        options->addWidget(chk_icinde);
    }
    if (def.firstFiftyOption) {
        chk_ilk50 = new QCheckBox(def.firstFiftyCaption, this);
        chk_ilk50->setObjectName(QStringLiteral("chk_ilk50"));
        chk_ilk50->setChecked(def.firstFiftyDefault);
        options->addWidget(chk_ilk50);
    }
    if (!def.layoutFile.isEmpty()) {
        // Double-clicked, as in every picker.
        lbl_filtrele = new QLabel(QStringLiteral("Tabloda Filtrelemeyi Aktif Et"), this);
        lbl_tabloayar = new QLabel(QStringLiteral("Tablo Ayarlarını Kaydet"), this);
        // QLabel has no double-click signal, so eventFilter catches the event for both labels.
        lbl_filtrele->installEventFilter(this);
        lbl_tabloayar->installEventFilter(this);
        options->addWidget(lbl_filtrele);
        options->addWidget(lbl_tabloayar);
    }

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setMessages(&m_messages);
    grid->setMultiSelect(false);
    for (const PickerColumn& c : def.columns) grid->setCaption(c.field, c.caption);
    grid->setDataset(&m_query->list());

    m_body = new QVBoxLayout;
    if (def.detailColumns.isEmpty()) {
        m_body->addWidget(grid, 1);
    } else {
        // The current row's details beside the grid, following it.
        auto* detail = new QWidget(this);
        detail->setObjectName(QStringLiteral("pnl_ayrinti"));
        auto* form = new QFormLayout(detail);
        form->setContentsMargins(0, 0, 0, 0);
        QList<std::pair<PickerColumn, QLineEdit*>> boxes;
        for (const PickerColumn& c : def.detailColumns) {
            auto* box = new QLineEdit(detail);
            box->setObjectName(QStringLiteral("det_") + c.field);
            box->setReadOnly(true);
            form->addRow(c.caption, box);
            boxes.append({c, box});
        }
        detail->setFixedWidth(280);
        auto* row = new QHBoxLayout;
        row->addWidget(grid, 1);
        row->addWidget(detail);
        m_body->addLayout(row, 1);
        Dataset* list = &m_query->list();
        // Captures the list pointer and the boxes by value, since it outlives the constructor. A
        // closed list, an empty one, or a current row outside 0 to rowCount - 1 clears the boxes
        // instead of reading a value.
        const auto show = [list, boxes] {
            const bool onRow = list->isOpen() && list->currentRow() >= 0 && list->currentRow() < list->rowCount();
            for (const auto& [c, box] : boxes)
                box->setText(onRow ? displayformat::formatValue(list->value(c.field), c.format) : QString());
        };
        // With detail as the context object, both connections end when the panel is destroyed, so
        // the boxes are not written to after that.
        connect(list, &Dataset::currentRowChanged, detail, show);
        connect(list, &Dataset::reset, detail, show);
    }
    if (!def.totalFields.isEmpty()) {
        lbl_toplamlar = new QLabel(this);
        lbl_toplamlar->setObjectName(QStringLiteral("lbl_toplamlar"));
        m_body->addWidget(lbl_toplamlar);
    }

    OKBtn = new QPushButton(def.acceptCaption, this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(def.cancelCaption, this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    m_buttons->addWidget(OKBtn);
    m_buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_searchBar);
    // The count is taken before the stretch is added, as the stretch would count as an item too. A
    // layout that is never added to the window has no owner, hence the delete in the other branch.
    if (options->count() > 0) {
        options->addStretch(1);
        layout->addLayout(options);
    } else {
        delete options;
    }
    layout->addLayout(m_body, 1);
    layout->addLayout(m_buttons);
    resize(def.size);

    if (def.upperCaseTyping) {
        // Turkish rules matter here: "i" becomes "İ" and "ı" becomes "I". setText does not emit
        // textEdited, so the handler does not call itself, but it moves the cursor to the end, so
        // the position is kept and put back for typing in the middle of a text.
        connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& text) {
            static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
            const QString upper = turkish.toUpper(text);
            if (upper == text) return;
            const int cursor = edt_ara->cursorPosition();
            edt_ara->setText(upper);
            edt_ara->setCursorPosition(cursor);
        });
    }
    connect(edt_ara, &QLineEdit::textChanged, this, [this](const QString& text) { edt_araChange(text); });
    connect(OKBtn, &QPushButton::clicked, this, &PickerWindow::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &DataGrid::rowDoubleClicked, this, [this](int) { OKBtnClick(); });
    connect(grid, &DataGrid::headerFieldClicked, this, &PickerWindow::onHeaderFieldClicked);
}

// Members are destroyed before the child widgets, so m_query and its dataset go while the grid
// still exists. Detaching the grid first keeps it from holding a pointer to a dead dataset.
PickerWindow::~PickerWindow()
{
    grid->setDataset(nullptr);
}

Dataset& PickerWindow::list()
{
    return m_query->list();
}

// Work that throws skips its remaining steps, so each caller puts the steps that depend on one
// another into one call.
void PickerWindow::guarded(const std::function<void()>& work)
{
    runReportingErrors(m_messages, work);
}

QString PickerWindow::layoutPath() const
{
    return QDir(m_session.ctx.programyolu).filePath(definition().layoutFile);
}

bool PickerWindow::isColumnShown(const QString& field) const
{
    return grid->isColumnVisible(field);
}

// Prepares the picker once, however often the window is shown. The order counts: the rights decide
// the search columns, a saved layout is applied over the default columns, and listChanged comes
// last to hide what the layout may have brought back.
void PickerWindow::FormShow()
{
    if (m_shown) return;
    m_shown = true;
    guarded([this] {
        m_query->loadRights();
        if (!definition().searchColumns.isEmpty()) {
            // Columns the user may not see leave the search list with the grid.
            const QString current = searchColumn();
            fillSearchColumns(m_query->searchColumns());
            setSearchColumn(current);
        }
        openFirstList();
        grid->setVisibleColumns(definition().gridFields());
        const QString file = layoutPath();
        // An empty programyolu would make the path relative to the working directory, and an empty
        // layoutFile would make it the directory itself; neither is a layout to restore.
        if (!definition().layoutFile.isEmpty() && !m_session.ctx.programyolu.isEmpty() && QFile::exists(file))
            grid->restoreLayout(file);
        listChanged();
    });
    edt_ara->setFocus();
}

void PickerWindow::openFirstList()
{
    m_query->openFirstList();
}

// Only hides, never shows, so a column that a saved layout keeps hidden stays hidden.
void PickerWindow::applyColumns()
{
    // Whatever a saved layout says, only the grid's own columns show, and
    // the right-gated ones only to users with the right.
    const Dataset& ds = list();
    if (!ds.isOpen()) return;
    for (int c = 0; c < ds.fieldCount(); ++c) {
        const QString name = ds.fieldInfo(c).name;
        const bool allowed =
            definition().column(name) && (m_query->rightColumnsVisible() || !definition().rightColumns.contains(name));
        if (!allowed && grid->isColumnVisible(name)) grid->setColumnVisible(name, false);
    }
}

// To be called whenever the query has put another result into the list; the footer and the column
// visibility do not follow by themselves.
void PickerWindow::listChanged()
{
    applyColumns();
    showTotals();
}

// Without the label it returns before totals(), which saves pickers with no total fields an
// aggregate statement for each new list.
void PickerWindow::showTotals()
{
    if (!lbl_toplamlar) return;
    const PickerTotals t = m_query->totals();
    QString text = QStringLiteral("Kayıt Sayısı: ") + QString::number(t.count);
    for (const QString& field : definition().totalFields) {
        // Gated sums are left out too; otherwise the footer would show figures of columns the grid
        // hides.
        if (!m_query->rightColumnsVisible() && definition().rightColumns.contains(field)) continue;
        const PickerColumn* c = definition().column(field);
        const QString pattern = c && !c->format.isEmpty() ? c->format : kTotalPattern;
        // A field with an entry in amounts is written from it, its parts joined by "; "; any other
        // field falls back to its plain sum, 0 when there is none.
        const auto amounts = t.amounts.constFind(field);
        text += QStringLiteral("    %1: %2")
                    .arg(c ? c->caption : field, amounts != t.amounts.cend()
                                                     ? amounts->text(pattern, QStringLiteral("; "))
                                                     : displayformat::formatNumber(t.sums.value(field), pattern));
    }
    lbl_toplamlar->setText(text);
}

void PickerWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    applyWindowRules(this);
    // Shown by exec() rather than kayitsec: take the row once the dialog's loop runs.
    if (m_acceptAtOnce && !m_accepting && m_query->key() != QLatin1String("-1")) {
        m_accepting = true;
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
}

// Cancelling gives "-1" even while the list stands on a row. Accepting gives "-1" too when there
// is no current row, so callers need to test only that one value.
QString PickerWindow::resultFor(int code) const
{
    return code == QDialog::Accepted ? m_query->key() : QStringLiteral("-1");
}

// Prepares the list before the window appears, so that m_acceptAtOnce can be answered from the
// current row without showing anything. With no row found, the dialog opens as usual.
QString PickerWindow::kayitsec()
{
    FormShow();
    if (m_acceptAtOnce && m_query->key() != QLatin1String("-1")) {
        // The caller's preset names the row: no need to show the list.
        done(QDialog::Accepted);
        return resultFor(QDialog::Accepted);
    }
    return resultFor(exec());
}

// Copies the row right after the choice, while the list still stands on it.
std::optional<PickedRow> PickerWindow::pick()
{
    if (kayitsec() == QLatin1String("-1")) return std::nullopt;
    return m_query->current();
}

// Collects the search from the widgets. An option without a check box counts as off, and an empty
// capsLock counts as Lower.
PickerSearch PickerWindow::currentSearch() const
{
    PickerSearch s;
    s.text = edt_ara->text();
    // The definition names the column only when it lists no search columns and the box is hidden;
    // a box that is not hidden is read even if the definition lists none.
    s.column =
        cbx_aranacak->isHidden() && definition().searchColumns.isEmpty() ? definition().searchColumn : searchColumn();
    s.contains = chk_icinde && chk_icinde->isChecked();
    s.firstFifty = chk_ilk50 && chk_ilk50->isChecked();
    s.firstAttempt = capsLock ? capsLock(s.text) : LetterCase::Lower;
    return s;
}

// Searches on each change of the text. Afterwards an empty list keeps the focus in the box so the
// text can be corrected, and a current row equal to the text moves it to the grid; a partial match
// leaves the focus alone.
void PickerWindow::edt_araChange(const QString& text)
{
    if (!m_shown) return;
    PickerSearch search = currentSearch();
    // A box that writes capitals reports the typed letter before it turns it
    // into a capital: the search takes the text as the box will show it.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    search.text = definition().upperCaseTyping ? turkish.toUpper(text) : text;
    bool unknown = false;
    guarded([&] {
        // An empty text skips the column check, so clearing the box brings no warning.
        if (!text.isEmpty() && m_query->searchableColumn(search.column).isEmpty()) {
            unknown = true;
            return;
        }
        // 0 means the list was left as it was, so columns and totals are still right.
        if (m_query->search(search) > 0) listChanged();
    });
    if (unknown) {
        if (!definition().unknownColumnMessage.isEmpty()) m_messages.warning(definition().unknownColumnMessage);
        return;
    }
    const Dataset& ds = list();
    if (!ds.isOpen() || ds.isEmpty())
        edt_ara->setFocus();
    else if (m_query->currentMatches(search.column, search.text))
        grid->view()->setFocus();
}

// Shows the caption and keeps the field name as item data; searchColumn and setSearchColumn
// translate between the two.
void PickerWindow::fillSearchColumns(const QStringList& fields)
{
    cbx_aranacak->clear();
    for (const QString& field : fields) {
        const PickerColumn* c = definition().column(field);
        cbx_aranacak->addItem(c && !c->caption.isEmpty() ? c->caption : displayformat::columnCaption(field), field);
    }
}

// Goes by the visible text, not the current index, because the box is editable. Typing " kod "
// finds an item captioned "Kod" and gives its field; a text that is no caption is returned
// trimmed, so a field name can be typed as well.
QString PickerWindow::searchColumn() const
{
    const QString shown = cbx_aranacak->currentText().trimmed();
    for (int i = 0; i < cbx_aranacak->count(); ++i)
        if (cbx_aranacak->itemText(i).compare(shown, Qt::CaseInsensitive) == 0)
            return cbx_aranacak->itemData(i).toString();
    return shown;
}

void PickerWindow::setSearchColumn(const QString& field)
{
    if (definition().searchColumns.isEmpty()) return;
    for (int i = 0; i < cbx_aranacak->count(); ++i)
        if (cbx_aranacak->itemData(i).toString().compare(field, Qt::CaseInsensitive) == 0) {
            cbx_aranacak->setCurrentIndex(i);
            return;
        }
    cbx_aranacak->setCurrentText(field);
}

// Without filtering the click reopens the list sorted by the database. With filtering, only the
// search column has to follow the click, and only for a column the picker may sort by.
void PickerWindow::onHeaderFieldClicked(const QString& field)
{
    if (!m_filtering) {
        headerClick(field);
        return;
    }
    // The grid sorted its whole list itself.
    if (!m_query->sortableColumn(field).isEmpty()) setSearchColumn(field);
    edt_ara->setFocus();
}

void PickerWindow::headerClick(const QString& field)
{
    if (m_filtering) {
        // The whole list is here: the grid sorts it, a second click the other way round.
        const QString f = field.toUpper();
        // The name is put in upper case to match sortField(). If the grid is sorted ascending by
        // this field, the call turns it descending and the next one ascending again; another field
        // starts ascending.
        const bool descending = grid->sortField() == f && grid->sortOrder() == Qt::AscendingOrder;
        grid->sortBy(f, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        setSearchColumn(field);
    } else {
        guarded([&] {
            // A column the picker does not sort by leaves the list, the search column and the
            // footer unchanged.
            if (!m_query->sortBy(field)) return;
            setSearchColumn(field);
            listChanged();
        });
    }
    edt_ara->setFocus();
}

// Serves both the button and a double click on a row.
void PickerWindow::OKBtnClick()
{
    // An empty list has no row to hand back: the caller gets "-1".
    if (resultFor(QDialog::Accepted) == QLatin1String("-1"))
        reject();
    else
        accept();
}

// The old file is removed first, so its content does not survive a failed write. A missing file is
// no error here.
void PickerWindow::saveLayout()
{
    const QString path = layoutPath();
    QFile::remove(path);
    if (grid->saveLayout(path))
        m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    else
        m_messages.error(QStringLiteral("Dosya yazılamadı: ") + path);
}

// The flag changes how header clicks are handled from now on, and it keeps a second double click
// from opening the tools again.
void PickerWindow::enableFiltering()
{
    if (m_filtering) return;
    m_filtering = true;
    guarded([this] { openTableTools(*grid); });
}

// Returning true ends the handling of a double click on either label. Without a layout file both
// pointers are null and match no watched object.
bool PickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lbl_tabloayar) {
            saveLayout();
            return true;
        }
        if (watched == lbl_filtrele) {
            enableFiltering();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Puts the holder where the grid stands, with the same stretch. The grid must still sit directly
// in m_body at this point, since its index there gives the place; it is not taken out here.
void PickerWindow::replaceGrid(QWidget* holder)
{
    m_body->insertWidget(m_body->indexOf(grid), holder, 1);
}

}  // namespace nor::shell
