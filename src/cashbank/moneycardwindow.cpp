/*
 * Runs one card window for cash boxes or bank accounts; the kind given at construction decides
 * captions, columns and command texts. The constructor makes entry boxes named after the card
 * table's columns, and showing, clearing and saving walk the same entryColumns() list, so values
 * travel between box and column by name. Reading, saving, deleting and code changes go through a
 * MoneyCards made by cards() for the operation, while the totals are copied from the rows of the
 * loaded list. The code box is open only for a new card; after that the code changes through
 * kodDegistirClick().
 */
#include "moneycardwindow.h"

#include "cashbankwords.h"

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "displayformat.h"
#include "messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace nor::cashbank {
namespace {

// saveForm() reads the tick box by this name and hands the answer to MoneyCards::save() as
// chartAccount.
const QString kChartOption = QStringLiteral("MUHASEBE");

// One list serves both kinds: the constructor and showTotals() pick out the names that the kind's
// table or list really has.
const QStringList kTotals = {QStringLiteral("GELIR"), QStringLiteral("GIDER"), QStringLiteral("KALAN"),
                             QStringLiteral("GELEN"), QStringLiteral("GIDEN"), QStringLiteral("BAKIYE")};

// Also true for SIRKETKODU, which is no total: the test stands for "keep out of the entry panel",
// as entryColumns() uses it.
bool isTotal(const QString& column)
{
    return kTotals.contains(column) || column == QLatin1String("SIRKETKODU");
}

/// The banks "Banka Adı" offers; any other name may be typed.
const QStringList kBankNames = {QStringLiteral("ADABANK"),
                                QStringLiteral("AKBANK"),
                                QStringLiteral("ALTERNATİFBANK"),
                                QStringLiteral("AL BARAKA TÜRK"),
                                QStringLiteral("ANADOLUBANK"),
                                QStringLiteral("BANKASYA"),
                                QStringLiteral("CITIBANK"),
                                QStringLiteral("DENİZBANK"),
                                QStringLiteral("DEUTSCHE BANK"),
                                QStringLiteral("FİNANSBANK"),
                                QStringLiteral("FORTİS BANK"),
                                QStringLiteral("HSBC BANK"),
                                QStringLiteral("KUVEYT TÜRK"),
                                QStringLiteral("MNG BANK"),
                                QStringLiteral("OYAKBANK"),
                                QStringLiteral("ŞEKERBANK"),
                                QStringLiteral("TEKFENBANK"),
                                QStringLiteral("TEKSTİL BANKASI"),
                                QStringLiteral("EKONOMİ BANKASI"),
                                QStringLiteral("GARANTİ BANKASI"),
                                QStringLiteral("İŞ BANKASI"),
                                QStringLiteral("TURKISH BANK"),
                                QStringLiteral("YAPI KREDİ BANKASI"),
                                QStringLiteral("TÜRKİYE FİNANS")};

}  // namespace

// Static, with the kind as an argument, because the constructor calls it for the base class before
// m_kind is set.
shell::ModuleWindowDefinition MoneyCardWindow::windowDefinition(MoneyCards::Kind kind)
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = kind == MoneyCards::Kind::Box ? QStringLiteral("kasa") : QStringLiteral("banka");
    d.caption =
        kind == MoneyCards::Kind::Box ? QStringLiteral("Kasalar") : QStringLiteral("Bankalar (Banka Tanımla Modülü )");
    return d;
}

MoneyCardWindow::MoneyCardWindow(shell::Session& session, Messages& messages, MoneyCards::Kind kind, QWidget* parent)
    : MoneyWindow(session, messages, windowDefinition(kind),
                  kind == MoneyCards::Kind::Box ? MoneyParameters::Window::Cash : MoneyParameters::Window::Bank,
                  parent),
      m_kind(kind)
{
    // The first matching case wins and ends with continue, so a column gets a single box: number,
    // currency, bank name, account type, and plain text for the rest.
    for (const columns::TableColumn& c : entryColumns()) {
        if (c.type == columns::ColumnType::Number) {
            addNumber(c.name, c.caption);
            continue;
        }
        // A box's or a bank account's currency is one of the currencies the movements know, picked from the list.
        if (c.name == MoneyCards::currencyColumn(kind)) {
            addCombo(c.name, c.caption, words::currencies());
            continue;
        }
        if (kind == MoneyCards::Kind::Bank && c.name == QLatin1String("BANKAADI")) {
            QComboBox* banks = addCombo(c.name, c.caption, kBankNames);
            // Must come before the length limit: a combo box has a line edit only while it is
            // editable.
            banks->setEditable(true);
            // A width of 0 or less sets no limit, since a maximum length of 0 would let nothing be
            // typed; a width of 30 stops the typing at 30 characters.
            if (c.width > 0) banks->lineEdit()->setMaxLength(c.width);
            continue;
        }
        // The invoice tells a card payment from a bank one by this exact word.
        if (kind == MoneyCards::Kind::Bank && c.name == QLatin1String("HESAPTIPI")) {
            addCombo(c.name, c.caption, {QStringLiteral("BANKA"), QStringLiteral("K.KARTI")});
            continue;
        }
        // A text box takes no more than its column holds, so that it shows what the save stores.
        QLineEdit* box = addEdit(c.name, c.caption);
        if (c.width > 0) box->setMaxLength(c.width);
    }
    // What came in, went out and is left, as the list shows it: shown, never typed.
    for (const columns::TableColumn& c : MoneyCards::records(kind).columns())
        if (kTotals.contains(c.name)) addNumber(c.name, c.caption)->setReadOnly(true);
    // The chart-of-accounts option is not the user's to set: the box window
    // always makes a new box's account; the bank window shows the option, and
    // ticks it, only under its ledger switch.
    QCheckBox* chart = addTick(kChartOption, QStringLiteral("Muhasebe Kodunu Kontrol Et ve Ac"));
    chart->setChecked(true);
    chart->setVisible(false);
    addCommandButtons();
    // The list heads the currency and the totals as their entry boxes are
    // labelled: a bank account's "HESAPTURU" is its currency, not the kind its
    // name reads as, and a box's "GELIR" is what came in.
    if (auto* model = grid ? qobject_cast<DatasetModel*>(grid->model()) : nullptr) {
        // Without a grid, or with a model of another class, the cast gives null and no headings
        // are set.
        QList<std::pair<QString, QString>> headings;
        for (const columns::TableColumn& c : MoneyCards::records(kind).columns())
            if (c.name == MoneyCards::currencyColumn(kind) || kTotals.contains(c.name))
                headings.append({c.name, c.caption});
        model->setCaptions(headings);
    }
    const bool box = kind == MoneyCards::Kind::Box;
    Islemler1
        ->addAction(box ? QStringLiteral("Kasa Kodunu Değiştir") : QStringLiteral("Banka Kodunu Değiştir"), this,
                    [this] { kodDegistirClick(); })
        ->setObjectName(box ? QStringLiteral("KasaKodunuDegistir1") : QStringLiteral("BankaKodunuDegistir1"));
    // Cancel gives no value, while OK on an empty box gives an empty text. The first ends
    // kodDegistirClick() quietly; the second goes on to changeCode(), which refuses it with a
    // message.
    askCode = [this](const QString& title, const QString& current) -> std::optional<QString> {
        bool ok = false;
        const QString code = QInputDialog::getText(this, title, kInputLabel, QLineEdit::Normal, current, &ok);
        if (!ok) return std::nullopt;
        return code;
    };
}

MoneyCardWindow::~MoneyCardWindow() = default;

// Each call reads context() again, but all the objects work on the database's default transaction.
// The const_cast is there because the const listStatement() also needs the session's database.
MoneyCards MoneyCardWindow::cards() const
{
    Database& db = const_cast<MoneyCardWindow&>(*this).session().db;
    return MoneyCards(db, db.defaultTransaction(), context(), m_kind);
}

// Keeps the table's own column order. What is left out here gets no value in saveForm(), so the
// panel never writes the totals or the company code.
QList<columns::TableColumn> MoneyCardWindow::entryColumns() const
{
    QList<columns::TableColumn> out;
    for (const columns::TableColumn& c : MoneyCards::records(m_kind).columns())
        if (c.type != columns::ColumnType::Key && !isTotal(c.name)) out << c;
    return out;
}

columns::ListStatement MoneyCardWindow::listStatement() const
{
    return cards().list();
}

shell::RecordOutcome MoneyCardWindow::newRecord()
{
    // The base class decides first whether a new record may start; the focus moves only when it
    // did.
    const shell::RecordOutcome started = MoneyWindow::newRecord();
    // A new card starts at its code, wherever the keyboard was in the last one.
    if (started.done()) focusBox(box(MoneyCards::codeColumn(m_kind)));
    return started;
}

void MoneyCardWindow::clearForNew()
{
    // The blanking has to run before the defaults below, or it would wipe the "BANKA" and "TL"
    // they set.
    for (const columns::TableColumn& c : entryColumns()) setText(c.name, {});
    for (const QString& total : kTotals) setText(total, {});
    if (kind() == MoneyCards::Kind::Bank) setText(QStringLiteral("HESAPTIPI"), QStringLiteral("BANKA"));
    // Undoes the lock showRow() puts on the code box; otherwise a new card begun after viewing a
    // saved one could not be given a code.
    if (auto* code = box(MoneyCards::codeColumn(m_kind))) code->setEnabled(true);
    setText(MoneyCards::currencyColumn(m_kind), QStringLiteral("TL"));
}

void MoneyCardWindow::showRow(qint64 key)
{
    // The card is read by its key through MoneyCards, not from the list row. When none is found,
    // the boxes stay as they were.
    const std::optional<columns::RecordValues> card = cards().card(key);
    if (!card) return;
    for (const columns::TableColumn& c : entryColumns()) {
        // A blank column is shown as an empty box and not as 0, so that saveForm() sends it back
        // as null and a save without edits does not turn it into a number.
        if (c.type == columns::ColumnType::Number)
            setNumber(c.name, card->isBlank(c.name) ? std::nullopt : std::optional<double>(card->number(c.name)));
        else
            setText(c.name, card->text(c.name));
    }
    showTotals(key);
    // The code changes only through the code change of the menu "İşlemler".
    if (auto* code = box(MoneyCards::codeColumn(m_kind))) code->setEnabled(false);
}

// Searches the loaded list for the row with this KAYITNO, so the figures are as recent as the
// list. A key that is not in the list changes nothing.
void MoneyCardWindow::showTotals(qint64 key)
{
    Dataset& rows = dataset();
    const int keyField = rows.fieldIndex(QStringLiteral("KAYITNO"));
    if (keyField < 0) return;
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (rows.value(i, keyField).toLongLong() != key) continue;
        for (const QString& total : kTotals)
            if (const int f = rows.fieldIndex(total); f >= 0)
                setText(total, displayformat::formatNumber(rows.value(i, f).toDouble(), QStringLiteral("#,##0.00")));
        return;
    }
}

// No value means the change is allowed; a text is the reason it is refused. deleteRefusal()
// answers in the same way for the right SILME.
std::optional<QString> MoneyCardWindow::changeRefusal()
{
    if (!rights().has(shell::Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    return std::nullopt;
}

std::optional<QString> MoneyCardWindow::deleteRefusal()
{
    if (!rights().has(shell::Right::SILME)) return shell::refusal::kNotAuthorised;
    return std::nullopt;
}

std::optional<qint64> MoneyCardWindow::saveForm()
{
    columns::RecordValues card;
    // Key 0 makes save() treat the card as new and run its checks; any other key updates that
    // card.
    card.key = isNewRecord() ? 0 : currentKey();
    for (const columns::TableColumn& c : entryColumns()) {
        if (c.type == columns::ColumnType::Number) {
            const std::optional<double> v = number(c.name);
            // An empty box becomes a null QVariant, whereas a typed 0 is stored as 0.
            card.set(c.name, v ? QVariant(*v) : QVariant());
        } else {
            card.set(c.name, text(c.name));
        }
    }
    // The loop above reads the disabled code box too. A saved card must go without its code, since
    // changing it here would leave the rows that carry the old code behind.
    if (card.key != 0) card.values.remove(MoneyCards::codeColumn(m_kind));
    // A refused new card leaves save() as a MoneyRefusal, which is not caught here, so the caller
    // has to handle it.
    return cards().save(card, text(kChartOption) == QLatin1String("E"));
}

void MoneyCardWindow::removeRow(qint64 key)
{
    cards().remove(key);
}

std::unique_ptr<MoneyPrint> MoneyCardWindow::preparePrint(qint64)
{
    // Null whatever the key: a card has no print of its own.
    return nullptr;
}

QString MoneyCardWindow::saveQuestion() const
{
    return m_kind == MoneyCards::Kind::Box ? message::kCashSaveQuestion : message::kBankSaveQuestion;
}

bool MoneyCardWindow::kodDegistirClick()
{
    // Needs a current card and isRecordLocked(); without them the command ends with no message.
    if (currentKey() == 0 || !isRecordLocked()) return false;
    if (!frame().require(shell::Right::DEGISTIRME)) return false;
    MoneyCards c = cards();
    if (!messages().question(c.codeChangeQuestion())) return false;
    // The prompt offers the code now in the box. An unset askCode counts as a cancel.
    const std::optional<QString> code =
        askCode ? askCode(c.codeChangePrompt(), text(MoneyCards::codeColumn(m_kind))) : std::nullopt;
    if (!code) return false;
    const qint64 key = currentKey();
    // The code is trimmed before the check, so " K1 " is tested and stored as "K1". A refusal
    // thrown by changeCode() ends up in guarded(), and the list is then not reloaded.
    if (!guarded([&] { c.changeCode(key, code->trimmed()); })) return false;
    // The list still shows the old code at this point; reloading with the same key keeps the card
    // current, as the key does not change with the code.
    reloadList(key);
    messages().information(c.codeChangeDone());
    return true;
}

}  // namespace nor::cashbank
