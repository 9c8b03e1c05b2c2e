/*
 * Edits a product recipe: header boxes above, a grid of component lines below, and totals worked
 * out from both. m_record holds the header as last filled or read, m_lines holds the lines, and
 * the widgets are redrawn from these two. Typing in the grid or picking a stock card changes
 * m_lines, recomputes that line and calls showLines, which ends in showTotals. Header boxes are
 * read back by readHeader when a picker needs them, and RecipeBook does the calculations and the
 * storage. m_filling keeps redrawing from being taken for typing.
 */
#include "tfrm_urunrecetesi.h"

#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "fieldkind.h"
#include "headerform.h"
#include "messages.h"
#include "recipepicker.h"
#include "tfrm_stokadi_arama.h"
#include "typedinput.h"
#include "windowbutton.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace nor::production {

using columns::ColumnType;
using columns::RecordValues;
using shell::RecordOutcome;

namespace {

const QString kNewStatusRecipe = QStringLiteral("YENİ KAYIT ... BİLGİLERİ GİRİP SONRA KAYDETE BASINIZ. ");
const QString kChangeStatusRecipe =
    QStringLiteral("ŞİMDİ KAYDI DEĞİŞTİRME-DÜZENLEME İŞLEMİ YAPABİLİRSİNİZ.SONRA KAYDETE BASINIZ");
const QString kSaveQuestionRecipe = QStringLiteral("Bu Recete Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kTotalsPattern = QStringLiteral("#,##0.00");

// The header's boxes in the order of the form: column, and the list a box offers.
enum class BoxRecipe { Text, Number, Total, Unit, Currency, Waste };
// Ties one header column to the kind of box that edits it; the kind decides the widget, the number
// format and whether readHeader takes the value back.
struct HeaderBox {
    const char* column;
    BoxRecipe box;
};
// The constructor, fill and readHeader all walk this table. Its order is also the layout: four
// label and box pairs to a row, so KDV at index 10 lands in grid row 2, with its label in column 4
// and its box in column 5. Each column must exist in RecipeBook::headers(), because fill reads its
// type from there.
const HeaderBox kHeaderBoxes[] = {
    {"RECETENO", BoxRecipe::Text},
    {"RECETEADI", BoxRecipe::Text},
    {"URUNKODU", BoxRecipe::Text},
    {"URUNADI", BoxRecipe::Text},
    {"URUNTURU", BoxRecipe::Text},
    {"URETIMASAMASI", BoxRecipe::Text},
    {"MARKA", BoxRecipe::Text},
    {"GRUPKODU", BoxRecipe::Text},
    {"MIKTAR", BoxRecipe::Number},
    {"BIRIM", BoxRecipe::Unit},
    {"KDV", BoxRecipe::Number},
    {"PARABIRIMI", BoxRecipe::Currency},
    {"MALZEMEKDVTUTARI", BoxRecipe::Total},
    {"MALZEMETUTAR", BoxRecipe::Total},
    {"MALZEMEBIRIMFIYAT", BoxRecipe::Total},
    {"MALZEMEYUZDE", BoxRecipe::Number},
    {"DOVIZKURU", BoxRecipe::Number},
    {"DOVIZTUTARI", BoxRecipe::Number},
    {"URETIMGIDERI", BoxRecipe::Number},
    {"ISCILIKGIDERI", BoxRecipe::Number},
    {"NAKLIYEGIDERI", BoxRecipe::Number},
    {"FAALIYETGIDERI", BoxRecipe::Number},
    {"DIGERGIDER", BoxRecipe::Number},
    {"GIDERTOPLAMI", BoxRecipe::Total},
    {"GIDERYUZDESI", BoxRecipe::Number},
    {"RECETETUTARI", BoxRecipe::Total},
    {"FIREMIKTARI", BoxRecipe::Number},
    {"FIRETURU", BoxRecipe::Waste},
    {"ACIKLAMA", BoxRecipe::Text},
};
// Leaving one of these boxes refreshes the totals. showTotals lists the same five columns again
// beside MIKTAR, so a new cost has to be added in both places.
const char* const kCosts[] = {"URETIMGIDERI", "ISCILIKGIDERI", "NAKLIYEGIDERI", "FAALIYETGIDERI", "DIGERGIDER"};

// The line columns the user types into; the VAT and the amount are computed.
bool lineEditableRecipe(const QString& column)
{
    return column != QLatin1String("KDVTUTARI") && column != QLatin1String("TUTAR");
}

// Turns a stored value into box or cell text. Null gives an empty text, not a zero. A number held
// as a string is parsed first so that it gets the same pattern as a real number, and a string that
// does not parse is shown unchanged.
QString shown(const QVariant& v, ColumnType type, const QString& pattern = {})
{
    if (v.isNull()) return {};
    if (type == ColumnType::Number) {
        bool ok = true;
        const double d =
            v.typeId() == QMetaType::QString ? displayformat::parseNumber(v.toString(), &ok) : v.toDouble();
        return ok ? displayformat::formatNumber(d, pattern) : v.toString();
    }
    return v.toString();
}

// A widget that is neither a line edit nor a combo box, or a null pointer, reads as empty text.
QString boxTextRecipe(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().trimmed();
    return {};
}

// In a combo box with a fixed list, setCurrentText only selects an entry that exists; in the
// editable unit box it puts in whatever text it is given.
void setBoxText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(text);
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_urunrecetesi::windowDefinition()
{
    shell::ModuleWindowDefinition d = moduleDefinition(QStringLiteral("urunrecetesi"), QStringLiteral("Ürün Recetesi"));
    d.texts.saved = RecipeBook::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Receteyi Satırlarıyla Birlikte Silmek İstiyormusunuz ? ");
    const QString table = QStringLiteral("urunrecetesi");
    d.shared = {shell::shared::navigator({})};
    for (const char* column : {"RECETEADI", "URUNTURU", "URETIMASAMASI", "MARKA", "GRUPKODU", "ACIKLAMA", "BIRIM"})
        d.shared << shell::shared::valuePicker(QLatin1String(column), table, QLatin1String(column));
    return d;
}

Tfrm_urunrecetesi::Tfrm_urunrecetesi(shell::Session& session, Messages& messages, QWidget* parent)
    : ProductionWindow(session, messages, windowDefinition(), RecipeBook::headers(), parent)
{
    setObjectName(QStringLiteral("Tfrm_urunrecetesi"));
    m_notes = Notes{QStringLiteral("UREC"), {}, {}};

    auto* form = new QGridLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const HeaderBox& b : kHeaderBoxes) {
        const QString column = QLatin1String(b.column);
        const columns::TableColumn* c = RecipeBook::headers().column(column);
        QWidget* w = nullptr;
        if (b.box == BoxRecipe::Unit || b.box == BoxRecipe::Currency || b.box == BoxRecipe::Waste) {
            auto* combo = new QComboBox(panel);
            // Only the unit takes free text, so a unit outside the offered list can still be
            // entered; currency and waste kind are limited to their lists.
            combo->setEditable(b.box == BoxRecipe::Unit);
            // The empty entry makes "no waste kind" a possible choice; readHeader turns the empty
            // text into null.
            if (b.box == BoxRecipe::Waste) combo->addItem(QString());
            combo->addItems(b.box == BoxRecipe::Unit       ? RecipeBook::units()
                            : b.box == BoxRecipe::Currency ? RecipeBook::currencies()
                                                           : RecipeBook::wasteKinds());
            w = combo;
        } else {
            auto* e = new QLineEdit(panel);
            if (c && c->width > 0) e->setMaxLength(c->width);
            if (b.box == BoxRecipe::Total) {
                // Totals are results, so they can be neither typed into nor reached with the Tab
                // key.
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
            }
            if (b.box == BoxRecipe::Number || b.box == BoxRecipe::Total) e->setAlignment(Qt::AlignRight);
            if (b.box == BoxRecipe::Number)
                shell::showTypedFigures(e, displayformat::fieldPattern(column, QMetaType::Double));
            w = e;
        }
        w->setObjectName(column);
        // The other methods find each box through this map by its column name.
        m_editors.insert(column, w);
        const int row = i / 4;
        const int col = (i % 4) * 2;
        form->addWidget(new QLabel(c ? c->caption : column, panel), row, col);
        form->addWidget(w, row, col + 1);
        ++i;
    }
    cmb_fiyatlandirma = new QComboBox(panel);
    cmb_fiyatlandirma->setObjectName(QStringLiteral("cmb_fiyatlandirma"));
    cmb_fiyatlandirma->addItems(RecipeBook::priceColumns());
    cmb_fiyatlandirma->setCurrentText(QStringLiteral("ALISFIYATI1"));
    // The loop leaves i at the number of header boxes, so the price list takes the next free
    // place: after 29 boxes that is row 7, with its label in column 2 and its list in column 3.
    form->addWidget(new QLabel(QStringLiteral("Fiyatlandırma"), panel), i / 4, (i % 4) * 2);
    form->addWidget(cmb_fiyatlandirma, i / 4, (i % 4) * 2 + 1);
    // Leaving a cost box sums the costs again.
    for (const char* cost : kCosts)
        if (auto* e = qobject_cast<QLineEdit*>(m_editors.value(QLatin1String(cost))))
            connect(e, &QLineEdit::editingFinished, this, [this] { gidertopla(); });
    // The recipe quantity is also an input of the totals, so leaving it recomputes them just as a
    // cost box does.
    if (auto* e = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("MIKTAR"))))
        connect(e, &QLineEdit::editingFinished, this, [this] { gidertopla(); });

    QStringList captions;
    // The line grid heads its columns by the words of their names.
    for (const QString& c : RecipeBook::lineGridColumns()) captions << displayformat::columnCaption(c);
    const QStringList gridColumns = RecipeBook::lineGridColumns();
    // The line count is passed as a function because m_lines grows and shrinks while the grid
    // lives; a number taken here would go stale.
    DBGrid1 = addLineGrid(
        gridColumns, captions, RecipeBook::lines(), QStringLiteral("MIKTAR"), QStringLiteral("BIRIMFIYAT"),
        [this] { return static_cast<int>(m_lines.size()); }, [this](int row, int column) { lineEdited(row, column); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (!isRecordLocked()) StokAra1Click();
    });

    btn_yeni =
        shell::addButton(this, QStringLiteral("btn_yeni"), QStringLiteral("Yeni Kayit"), [this] { btn_yeniClick(); });
    btn_kaydet =
        shell::addButton(this, QStringLiteral("btn_kaydet"), QStringLiteral("Kaydet"), [this] { btn_kaydetClick(); });
    btn_degistir = shell::addButton(this, QStringLiteral("btn_degistir"), QStringLiteral("Değiştir"),
                                    [this] { btn_degistirClick(); });
    btn_iptal =
        shell::addButton(this, QStringLiteral("btn_iptal"), QStringLiteral("İptal"), [this] { btn_iptalClick(); });
    btn_sil =
        shell::addButton(this, QStringLiteral("btn_sil"), QStringLiteral("Kayit Sil"), [this] { btn_silClick(); });
    SpeedButton3 = shell::addButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("Kopyasını Oluştur"),
                                    [this] { SpeedButton3Click(); });
    btn_receteara = shell::addButton(this, QStringLiteral("btn_receteara"), QStringLiteral("Recete Ara"),
                                     [this] { ReceteAraClick(); });
    BitBtn6 =
        shell::addButton(this, QStringLiteral("BitBtn6"), QStringLiteral("Ürün Arama"), [this] { BitBtn6Click(); });
    BitBtn6->setToolTip(QStringLiteral("Üün Arama"));
    btn_stokara =
        shell::addButton(this, QStringLiteral("btn_stokara"), QStringLiteral("Stok Ara"), [this] { StokAra1Click(); });
    btn_satirsil = shell::addButton(this, QStringLiteral("btn_satirsil"), QStringLiteral("Satır Sil"),
                                    [this] { SatirSilClick(); });
    btn_kapat = shell::addButton(this, QStringLiteral("btn_kapat"), QStringLiteral("Kapat"), [this] { close(); });
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {btn_yeni, btn_kaydet, btn_degistir, btn_iptal, btn_sil, SpeedButton3, btn_receteara})
        bar->addWidget(b);
    bar->addStretch();
    for (QPushButton* b : {addPrintCommands(), BitBtn6, btn_stokara, btn_satirsil, btn_kapat}) bar->addWidget(b);
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) {
        // Inserting the bar at the panel's index pushes the panel down by one, so its index is
        // asked for again before the grid goes in below it. With the panel at 1, the bar takes 1,
        // the panel moves to 2 and the grid goes to 3.
        main->insertLayout(main->indexOf(panel), bar);
        main->insertWidget(main->indexOf(panel) + 1, DBGrid1, 2);
    }
    if (grid) grid->setMinimumHeight(120);

    Arama1->setText(QStringLiteral("Arama"));
    connect(Arama1, &QAction::triggered, this, [this] { ReceteAraClick(); });
    followLock({}, {}, false, {btn_receteara, btn_yeni, btn_sil}, {BitBtn6, btn_stokara, btn_satirsil});
    // The spare typing row and the editable cells depend on the lock, so the lines are redrawn
    // whenever it changes.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this] { showLines(); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_urunrecetesi::~Tfrm_urunrecetesi() = default;

// Builds a new RecipeBook from the session's database and context on each call and returns it by
// value.
RecipeBook Tfrm_urunrecetesi::book() const
{
    return RecipeBook(m_session.db, m_session.ctx);
}

void Tfrm_urunrecetesi::clearCallerInputs()
{
    urunrecetesi_receteno.clear();
}

void Tfrm_urunrecetesi::recordShown()
{
    loadLines([this](qint64 key) { return book().linesOf(key); });
}

// Makes the given header the current one and writes it into the boxes. m_record is replaced as a
// whole, including columns without a box, because readHeader and showTotals start from it. Totals
// are shown as the header holds them, so a caller that changed their inputs has to call showTotals
// afterwards.
void Tfrm_urunrecetesi::fill(const RecordValues& header)
{
    m_record = header;
    for (const HeaderBox& b : kHeaderBoxes) {
        const QString column = QLatin1String(b.column);
        const ColumnType type = RecipeBook::headers().column(column)->type;
        // A figure by its column's kind: an amount, a quantity, a rate.
        setBoxText(
            m_editors.value(column),
            shown(header.values.value(column), type,
                  b.box == BoxRecipe::Total ? kTotalsPattern : displayformat::fieldPattern(column, QMetaType::Double)));
    }
}

// Starts from a copy of m_record, so columns without a box and the computed totals keep their
// values. m_record itself is not changed; the caller decides whether to adopt the result. The
// first number that cannot be read gets the focus and ends the reading with no result.
std::optional<RecordValues> Tfrm_urunrecetesi::readHeader()
{
    RecordValues r = m_record;
    for (const HeaderBox& b : kHeaderBoxes) {
        if (b.box == BoxRecipe::Total) continue;
        const QString column = QLatin1String(b.column);
        QWidget* w = m_editors.value(column);
        const QString text = boxTextRecipe(w);
        if (b.box == BoxRecipe::Number) {
            if (text.isEmpty()) {
                // An emptied number box is stored as null, which keeps "not given" apart from a
                // typed 0, although showTotals counts both as 0.
                r.set(column, QVariant());
                continue;
            }
            const std::optional<double> v = shell::typedinput::number(text, messages());
            if (!v) {
                w->setFocus();
                return std::nullopt;
            }
            r.set(column, *v);
            continue;
        }
        r.set(column, text.isEmpty() ? QVariant() : QVariant(text));
    }
    return r;
}

void Tfrm_urunrecetesi::showLines()
{
    // Filling cells can raise the grid's edit signal; while this flag is set lineEdited returns at
    // once, so the redraw neither changes m_lines nor starts another redraw.
    m_filling = true;
    const QStringList columns = RecipeBook::lineGridColumns();
    const bool open = !isRecordLocked();
    // An open record gets one spare row at the end for typing a new component: 3 lines give 4 rows
    // when open and 3 when locked. The spare row has no entry in m_lines and is drawn from an
    // empty record.
    DBGrid1->setRowCount(static_cast<int>(m_lines.size()) + (open ? 1 : 0));
    // Each column's kind and form, once for all its cells.
    QList<ColumnType> types;
    QStringList patterns;
    for (const QString& c : columns) {
        types << RecipeBook::lines().column(c)->type;
        const bool amount = c == QLatin1String("BIRIMFIYAT") || c == QLatin1String("TUTAR") ||
                            c == QLatin1String("KDVTUTARI") || c == QLatin1String("DOVIZKURU") ||
                            c == QLatin1String("DOVIZTUTARI");
        patterns << (c == QLatin1String("MIKTAR") ? QStringLiteral("#,##0.00")
                     : amount                     ? QStringLiteral("#,##0.0000")
                                                  : displayformat::fieldPattern(c, QMetaType::Double));
    }
    for (int row = 0; row < DBGrid1->rowCount(); ++row) {
        const RecordValues line = row < m_lines.size() ? m_lines.at(row) : RecordValues{};
        for (int col = 0; col < columns.size(); ++col) {
            const QString& c = columns.at(col);
            // A cell is editable only in an open record, and the computed VAT and amount columns
            // stay closed even then.
            DBGrid1->put(row, col, shown(line.values.value(c), types.at(col), patterns.at(col)),
                         open && lineEditableRecipe(c));
        }
    }
    m_filling = false;
    showTotals();
}

// Works on a copy of the header and writes the results only into the total boxes, so m_record is
// left alone. Inputs not read from the boxes here come from m_record as last filled or read.
void Tfrm_urunrecetesi::showTotals()
{
    // The totals of what the boxes and the lines hold now, without asking about a box that does not read.
    RecordValues header = m_record;
    for (const char* c : {"MIKTAR", "URETIMGIDERI", "ISCILIKGIDERI", "NAKLIYEGIDERI", "FAALIYETGIDERI", "DIGERGIDER"}) {
        bool ok = false;
        const double v = displayformat::parseNumber(boxTextRecipe(m_editors.value(QLatin1String(c))), &ok);
        // An empty or unreadable box counts as 0 for the totals, and its text stays as typed.
        header.set(QLatin1String(c), ok ? v : 0.0);
    }
    RecipeBook::computeTotals(header, m_lines);
    for (const char* c : {"MALZEMEKDVTUTARI", "MALZEMETUTAR", "GIDERTOPLAMI", "RECETETUTARI", "MALZEMEBIRIMFIYAT"}) {
        const QString column = QLatin1String(c);
        setBoxText(m_editors.value(column), shown(header.values.value(column), ColumnType::Number, kTotalsPattern));
    }
}

void Tfrm_urunrecetesi::gidertopla()
{
    showTotals();
}

void Tfrm_urunrecetesi::lineEdited(int row, int column)
{
    // Stops edits raised by showLines itself and edits that arrive while the record is locked.
    if (m_filling || isRecordLocked()) return;
    const QStringList columns = RecipeBook::lineGridColumns();
    if (column < 0 || column >= columns.size()) return;
    const QString c = columns.at(column);
    // takeCell hands back the index of the line that received the text, and is given newLine for
    // the case where a line has to be made. Without an index there is nothing to recompute.
    const std::optional<int> typed =
        takeCell(DBGrid1, RecipeBook::lines(), row, column, c, [this] { return RecipeBook::newLine(m_record); });
    if (!typed) return;
    RecordValues& line = m_lines[*typed];
    const QString text = line.text(c).trimmed();
    if (c == QLatin1String("STOKKODU") && !text.isEmpty()) {
        // A typed stock code pulls in the card's data at the price column chosen in the list. If
        // the lookup fails or finds no card, the line keeps the typed code and its other values.
        std::optional<RecordValues> card;
        runReportingErrors(messages(), [&] { card = book().stockCardByCode(text); });
        if (card) RecipeBook::takeComponent(line, *card, cmb_fiyatlandirma->currentText());
    }
    // The line is computed before the redraw, because showLines displays the stored VAT and amount
    // and totals them without recomputing single lines.
    RecipeBook::computeLine(line);
    showLines();
}

RecordOutcome Tfrm_urunrecetesi::newRecord()
{
    return startNew([this] { return book().newRecipe(); },
                    [this] {
                        // Emptied before the redraw so that the previous recipe's components do
                        // not appear in the new one.
                        m_lines.clear();
                        showLines();
                        statusBar->showMessage(kNewStatusRecipe);
                    });
}

RecordOutcome Tfrm_urunrecetesi::saveRecord(bool)
{
    // The lines are passed from m_lines, which the edit and picker methods keep up to date, so the
    // grid is not read again here.
    return saveAsked(kSaveQuestionRecipe, [this](RecordValues& header) { return book().save(header, m_lines); });
}

void Tfrm_urunrecetesi::afterChangeStarted()
{
    statusBar->showMessage(kChangeStatusRecipe);
    showLines();
}

std::optional<shell::NotesTarget> Tfrm_urunrecetesi::notesTarget()
{
    // The right is asked for first; without it no target is returned and the base class is not
    // consulted.
    if (!frame().require(shell::Right::OZELYETKI1)) return std::nullopt;
    return ProductionWindow::notesTarget();
}

bool Tfrm_urunrecetesi::SpeedButton3Click()
{
    const std::optional<RecordOutcome> copied = runCopy([this](qint64 key) { return book().copy(key); });
    if (!copied || !copied->done()) return false;
    // The list is opened on the copy's key before the frame is switched, so that the editing that
    // follows applies to the copy and not to its source.
    openList(copied->key);
    frame().ekraniac();
    afterChangeStarted();
    messages().information(copied->message);
    return true;
}

bool Tfrm_urunrecetesi::ReceteAraClick()
{
    // Searching moves to another recipe, so it is refused while the current one is open for
    // editing.
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = pickRecipe(m_session, messages(), this);
    if (!key) return false;
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) {
        // The list may be limited to one number: show every recipe to find the chosen one.
        urunrecetesi_receteno.clear();
        openList(*key);
    }
    return true;
}

bool Tfrm_urunrecetesi::BitBtn6Click()
{
    return pickStockFor([this](qint64 key) { return takeProduct(key); }, QStringLiteral("TİCARİ ÜRÜN"));
}

bool Tfrm_urunrecetesi::StokAra1Click()
{
    // The current row is read when the callback runs, after the choice is made. With no current
    // row it is -1, which takeComponent treats as a request for a new line.
    return pickStockFor([this](qint64 key) { return takeComponent(key, DBGrid1->currentRow()); },
                        QStringLiteral("HAMMADDE"));
}

bool Tfrm_urunrecetesi::takeProduct(qint64 stockKey)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = book().stockCard(stockKey); }) || !card) return false;
    // The boxes are read before the product is applied, so figures typed but not yet saved survive
    // the refill. An unreadable number ends the method with the form unchanged.
    std::optional<RecordValues> header = readHeader();
    if (!header) return false;
    RecipeBook::takeProduct(*header, *card);
    fill(*header);
    // readHeader carries over the old totals and fill has just shown them, so they are worked out
    // again from the new header.
    showTotals();
    return true;
}

bool Tfrm_urunrecetesi::takeComponent(qint64 stockKey, int row)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = book().stockCard(stockKey); }) || !card) return false;
    // A row outside the lines, such as the spare typing row, means a new line: with 3 lines, row 3
    // appends one at index 3. The header is read into m_record first because newLine builds from
    // it, and an unreadable box stops the method before anything is appended.
    if (row < 0 || row >= m_lines.size()) {
        const std::optional<RecordValues> header = readHeader();
        if (!header) return false;
        m_record = *header;
        m_lines << RecipeBook::newLine(m_record);
        row = static_cast<int>(m_lines.size()) - 1;
    }
    // A USD or EURO component is priced at the day's rate.
    std::optional<double> rate;
    if (!runReportingErrors(messages(), [&] {
            rate = shell::DayRate(m_session.db, m_session.db.defaultTransaction())
                       .lineRate(card->text(QStringLiteral("PARABIRIMI")), QDate::currentDate());
        }))
        return false;
    RecipeBook::takeComponent(m_lines[row], *card, cmb_fiyatlandirma->currentText(), rate);
    RecipeBook::computeLine(m_lines[row]);
    showLines();
    return true;
}

bool Tfrm_urunrecetesi::SatirSilClick()
{
    if (!removeCurrentLine(DBGrid1)) return false;
    // The redraw also renews the totals, which still include the removed line until then.
    showLines();
    return true;
}

}  // namespace nor::production
