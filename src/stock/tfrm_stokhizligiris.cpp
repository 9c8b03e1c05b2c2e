/*
 * Lists stock cards by criteria, edits the current card in a one-row grid under the list and
 * changes prices in bulk over the listed cards. When the list's current row changes, loadRow fills
 * the model m_row from StockQuickEntry. Typing sets m_dirty, and Up or Down in the grid makes
 * storeRow write the row back and show the stored values in the list. The price commands ask for
 * confirmation, gather listedKeys(), run StockBulkPrices inside guarded() and end in finish(),
 * which reloads the list. Changing a stock code follows the same path for the current card alone.
 */
#include "tfrm_stokhizligiris.h"

#include "reportmoneyrules.h"

#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "messages.h"
#include "reportquery.h"
#include "stockbulkprices.h"
#include "stockcodechange.h"
#include "stockquickentry.h"
#include "stockreports.h"
#include "tfrm_stokkodu_arama.h"
#include "tfrm_stokrapor.h"
#include "typedinput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace nor::stock {

namespace {

// Suggestions for the three price boxes, not a closed set: the boxes are editable, and the trimmed
// text goes on to StockBulkPrices as the column name.
const QStringList kPriceItems = {"SatisFiyati1", "SatisFiyati2", "SatisFiyati3", "SatisFiyati4", "SatisFiyati5",
                                 "AlisFiyati1",  "AlisFiyati2",  "AlisFiyati3",  "AlisFiyati4",  "AlisFiyati5"};

// Start of the question in BitBtn2Click. The trailing space matters because the target column name
// is appended straight after it.
const QString kAll = QStringLiteral("Sol Tabloda Listelenen Stok Kartlarının Hepsini ");

}  // namespace

// Must work without a window: the constructor calls it while the base class is still being built,
// and the registration at the end of the file calls it with no instance at all.
shell::ReportDefinition Tfrm_stokhizligiris::definition()
{
    using shell::criteria::text;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Stok Hızlı Girişi");
    d.objectName = QStringLiteral("Tfrm_stokhizligiris");
    d.table = QStringLiteral("STOK");
    d.keyField = QStringLiteral("KAYIT_NO");
    // The first two boxes close a range on the same column, both ends included: "A10" and "A20"
    // keep STOKNO >= A10 and STOKNO <= A20. The last three entries name no column; they only hold
    // input that the custom criterion below reads by name, so their names must stay in step with
    // it.
    d.criteria = {text("edt_stokno1", "Stok Kodu", "STOKNO", ">="),
                  text("edt_stokno2", "", "STOKNO", "<="),
                  text("edt_malzemeadi", "Malzeme Adı", "MALZEMEADI"),
                  text("edt_kodno", "Kod No", "KODNO"),
                  text("edt_marka", "Marka", "MARKA"),
                  text("edt_grupkodu", "Grup Kodu", "GRUPKODU"),
                  text("edt_aciklama", "Acıklama", "ACIKLAMA"),
                  text("edt_ambalajsekli", "Amb.Şekli", "AMBALAJSEKLI"),
                  text("edt_depolamayeri", "Depo", "DEPOLAMAYERI"),
                  text("edt_birim", "Birim", "BIRIM"),
                  shell::criteria::number("edt_kdv", "Kdv", "KDV"),
                  text("edt_uretici", "Üretici", "URETICI"),
                  shell::criteria::number("edt_birimagirlik", "Birim Ağırlık", "BIRIMAGIRLIK"),
                  text("edt_parabirimi", "Para Birimi", "PARABIRIMI"),
                  shell::criteria::number("edt_fiyat", "Fiyat", "SATISFIYATI1"),
                  text("edt_ozelkod1", "Özel Kod 1", "OZELKOD1"),
                  text("edt_ozelkod2", "Özel Kod 2", "OZELKOD2"),
                  shell::criteria::input("edt_kalanmiktar", "Kalan Miktar"),
                  shell::criteria::of(shell::CriterionKind::Option, "rb_kucuk", "Kalan Miktar Küçük"),
                  shell::criteria::of(shell::CriterionKind::Option, "rb_buyuk", "Kalan Miktar Büyük")};
    // The remaining quantity: less than, equal to (neither tick) or greater than the typed number.
    shell::Criterion remaining;
    remaining.kind = shell::CriterionKind::Custom;
    remaining.name = QStringLiteral("kalanmiktar");
    // Typing 5 gives KALANSTOKMIKTARI < 5 with rb_kucuk ticked, > 5 with rb_buyuk and = 5 with
    // neither. rb_kucuk is tested first, so it would win if both were ticked. A blank quantity
    // adds no condition, whatever is ticked.
    remaining.build = [](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        const QString typed = v.text(QStringLiteral("edt_kalanmiktar"));
        if (typed.trimmed().isEmpty()) return;
        const char* op = v.ticked(QStringLiteral("rb_kucuk")) ? "<" : v.ticked(QStringLiteral("rb_buyuk")) ? ">" : "=";
        // Text that is not a number raises an error instead of being skipped, since a silently
        // dropped condition would list more cards than asked for, and the bulk commands act on
        // whatever is listed.
        if (!k.compareNumber(QStringLiteral("KALANSTOKMIKTARI"), op, typed))
            throw shell::CriteriaError(displayformat::kInvalidNumber);
    };
    d.criteria.append(remaining);
    d.columns = {{QStringLiteral("STOKNO"), QStringLiteral("Stok No"), QString()},
                 {QStringLiteral("MALZEMEADI"), QStringLiteral("Stok Adı"), QString()},
                 {QStringLiteral("MARKA"), QStringLiteral("MARKA"), QString()},
                 {QStringLiteral("URETICI"), QStringLiteral("URETICI"), QString()},
                 {QStringLiteral("KODNO"), QStringLiteral("KODNO"), QString()},
                 {QStringLiteral("OZELKOD1"), QStringLiteral("Ozel kod1"), QString()},
                 {QStringLiteral("OZELKOD2"), QStringLiteral("Ozel kod2"), QString()},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), QString()}};
    // The price columns come from StockBulkPrices, so the list follows that class when its set of
    // columns changes. The pattern asks for at least two and at most four decimals.
    for (const QString& p : StockBulkPrices::priceColumns()) d.columns.append({p, p, QStringLiteral("#,##0.00##")});
    d.noSort = QStringLiteral("İndex Sec");
    d.sortColumns = {"Kayit_no",
                     "Stokno",
                     "Malzemeadi",
                     "Birim",
                     "Marka",
                     "Uretici",
                     "Parabirimi",
                     "Kdv",
                     "Ikincibirim",
                     "Birimcarpani",
                     "Kodno",
                     "Ambalajsekli",
                     "Depolamayeri",
                     "Ozelkod1",
                     "Ozelkod2",
                     "Toplamgirismiktari",
                     "Toplamcikismiktari",
                     "Kalanstokmiktari",
                     "Satisfiyati1",
                     "Satisfiyati2",
                     "Satisfiyati3",
                     "Alisfiyati1",
                     "Alisfiyati2",
                     "Alisfiyati3",
                     "Aciklama",
                     "Guncellemetarihi"};
    d.layouts = {};
    return d;
}

// The base class receives the finished query first; the body below then relies on its menus,
// body() and listDataset() being there already.
Tfrm_stokhizligiris::Tfrm_stokhizligiris(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(
          session, messages,
          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx, definition()),
          parent)
{
    // The window prints through "  Rapor "; it has no layouts of its own to print.
    if (mnu_yazdir->isEmpty()) mnu_yazdir->menuAction()->setVisible(false);
    auto* panelBox = new QGridLayout;
    // Once a box is editable, setCurrentText writes the edit text and leaves currentIndex where it
    // was. ComboBox5, for example, starts with the text "#.00" while its index is still 0, the
    // "#.0" entry. Handlers must therefore read currentText(), not the index.
    const auto combo = [this](const QStringList& items, const QString& current) {
        auto* c = new QComboBox(this);
        c->addItems(items);
        c->setEditable(true);
        c->setCurrentText(current);
        return c;
    };
    // The empty first entry means no price column is chosen at the start, and the button handlers
    // refuse to run until one is.
    ComboBox1 = combo(QStringList{QString()} + kPriceItems, QString());
    ComboBox2 = combo(QStringList{QString()} + kPriceItems, QString());
    ComboBox3 = combo(QStringList{QString()} + kPriceItems, QString());
    ComboBox4 = combo({QStringLiteral("ÇARP"), QStringLiteral("BÖL"), QStringLiteral("TOPLA"), QStringLiteral("ÇIKAR")},
                      QStringLiteral("ÇARP"));
    // This format serves both "Evet" buttons through decimalsOf(). The menu commands call copy()
    // and apply() without a decimals argument, so changing this box does not affect them.
    ComboBox5 = combo({QStringLiteral("#.0"), QStringLiteral("#.00"), QStringLiteral("#.000"), QStringLiteral("#.0000"),
                       QStringLiteral("#.00000")},
                      QStringLiteral("#.00"));
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    auto* transfer = new QPushButton(QStringLiteral("Evet"), this);
    auto* arithmetic = new QPushButton(QStringLiteral("Evet"), this);
    panelBox->addWidget(new QLabel(QStringLiteral("Fiyat Aktarma"), this), 0, 0);
    panelBox->addWidget(ComboBox1, 0, 1);
    panelBox->addWidget(new QLabel(QStringLiteral("' deki Fiyatları"), this), 0, 2);
    panelBox->addWidget(ComboBox2, 0, 3);
    panelBox->addWidget(new QLabel(QStringLiteral("' a Aktar"), this), 0, 4);
    panelBox->addWidget(transfer, 0, 5);
    panelBox->addWidget(new QLabel(QStringLiteral("Fiyatta Dört İşlem"), this), 1, 0);
    panelBox->addWidget(ComboBox3, 1, 1);
    panelBox->addWidget(ComboBox4, 1, 2);
    panelBox->addWidget(Edit1, 1, 3);
    panelBox->addWidget(arithmetic, 1, 5);
    panelBox->addWidget(new QLabel(QStringLiteral("Tutar Formatı"), this), 2, 0);
    panelBox->addWidget(ComboBox5, 2, 1);
    body()->addLayout(panelBox);
    connect(transfer, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(arithmetic, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    // The two printed lists of the stock report over this window's list.
    QAction* first = mnu_rapor->actions().value(0);
    // The menu's former first action was read before this call; on an empty menu, reading it
    // afterwards would return the new action itself.
    QAction* general = addCommand(mnu_rapor, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    QAction* withMovements =
        addCommand(mnu_rapor, QStringLiteral("Stok / Hareket Raporu"), [this] { StokHareketRaporu1Click(); });
    if (first) {
        // insertAction moves an action that is already in the menu. Both go directly before the
        // old first one, in turn, so the order becomes Genel Rapor, Stok / Hareket Raporu, then
        // the earlier entries.
        mnu_rapor->insertAction(first, general);
        mnu_rapor->insertAction(first, withMovements);
    }

    QMenu* bulk = menuBar->addMenu(QStringLiteral("   Toplu Fiyat Değiştirme   "));
    // Adds one "copy price A to price B" command. The column names are plain ASCII, but captions
    // and questions hold Turkish letters and need fromUtf8. The command's lambda keeps the strings
    // by value, because it runs long after this helper has returned.
    const auto copyItem = [this, bulk](const char* caption, const char* source, const char* target,
                                       const char* question) {
        const QString s = QString::fromLatin1(source), t = QString::fromLatin1(target);
        const QString q = QString::fromUtf8(question);
        addCommand(bulk, QString::fromUtf8(caption), [this, s, t, q] { copyRun(s, t, q); });
    };
    copyItem("2.Satış Fiyatını 3.Satış Fiyatı Yap", "SATISFIYATI2", "SATISFIYATI3",
             "Sol Tabloda Listelenen Stok Kartlarının Hepsini 2.Satış Fiyatını 3.Satış Fiyatı Olarak Değiştirmek "
             "İstiyormusunuz ");
    copyItem("1.Satış Fiyatını 2.Satış Fiyatı Yap", "SATISFIYATI1", "SATISFIYATI2",
             "Sol Tabloda Listelenen Stok Kartlarının Hepsini 1.Satış Fiyatını 2.Satış Fiyatı Olarak Değiştirmek "
             "İstiyormusunuz ");
    copyItem("2.Alış Fiyatını 3.Alış Fiyatı Yap", "ALISFIYATI2", "ALISFIYATI3",
             "Sol Tabloda Listelenen Stok Kartlarının Hepsini 2.Alış Fiyatını 3.Alış Fiyatı Olarak Değiştirmek "
             "İstiyormusunuz ");
    // The question of this item names the prices the other way round: it is the window's own text.
    copyItem("1.Alış Fiyatını 2.Alış Fiyatı Yap", "ALISFIYATI1", "ALISFIYATI2",
             "Sol Tabloda Listelenen Stok Kartlarının Hepsini 2.Alış Fiyatını 1.Alış Fiyatı Olarak Değiştirmek "
             "İstiyormusunuz ");
    copyItem("1.Alış Fiyatını 1.Satış Fiyati Yap", "ALISFIYATI1", "SATISFIYATI1",
             "Sol Tabloda Listelenen Stok Kartlarının Hepsinin 1.Satış Fiyatını 1.Alış Fiyatı Olarak Değiştirmek "
             "İstiyormusunuz ");
    // Unlike the copy items, this and the next command prompt for a factor and multiply a single
    // column by it.
    addCommand(bulk, QStringLiteral("1.Satış Fiyatını Ayarla"), [this] {
        factorRun(QStringLiteral("SATISFIYATI1"),
                  QStringLiteral("Gireceğiniz Değer İle 1.satış Fiyatı Carpılacaktır.Devam Etmek İstiyormusunuz "));
    });
    addCommand(bulk, QStringLiteral("1.Alış Fiyatını Ayarla"), [this] {
        factorRun(QStringLiteral("ALISFIYATI1"),
                  QStringLiteral("Gireceğiniz Değer İle 1.Alış Fiyatı Carpılacaktır.Devam Etmek İstiyormusunuz "));
    });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    addCommand(tools, QStringLiteral("Stok Kodunu Değiştir"), [this] { StokKodunuDegistir1Click(); });
    // The code change always carries the new code into the old movements and
    // lines with the card, in one unit: both items run it.
    addCommand(tools, QStringLiteral("Yeni Stok Kodunu  Eski Hareketlere İşle"),
               [this] { StokKodunuDegistir1Click(); });

    // The picked code goes into edt_stokno1, the lower end of the range, and the upper end keeps
    // its text. A pickStock set from outside takes the place of the library's picker; an empty
    // result leaves the criterion unchanged.
    addPickerButton(
        QStringLiteral("edt_stokno2"), QStringLiteral("btn_numuneara"), QStringLiteral("Numune Arama Yap"), [this] {
            if (const auto card = pickStock ? pickStock() : pickStockCodeAndName(m_session, m_messages, this))
                setCriterionText(QStringLiteral("edt_stokno1"), card->first);
        });
    addPickerButton(
        QStringLiteral("edt_malzemeadi"), QStringLiteral("BitBtn1"), QStringLiteral("Stok Adı Arama"), [this] {
            if (const auto card = pickStock ? pickStock() : pickStockCodeAndName(m_session, m_messages, this))
                setCriterionText(QStringLiteral("edt_malzemeadi"), card->second);
        });

    // The current card's editing row under the list.
    m_row = new QStandardItemModel(0, static_cast<int>(StockQuickEntry::rowColumns().size()), this);
    // Headers, loadRow and storeRow all walk rowColumns() in the same order, so model column i
    // stands for entry i. Rearranging the model's columns in one place alone would store values
    // under the wrong names.
    for (int i = 0; i < StockQuickEntry::rowColumns().size(); ++i)
        m_row->setHeaderData(i, Qt::Horizontal, StockQuickEntry::rowColumns().at(i).second);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(m_row);
    // Room for the header, one whole row and the scroll bar the row's many
    // columns need at the screen's width.
    DBGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGrid2->setFixedHeight(DBGrid2->horizontalHeader()->sizeHint().height() +
                            DBGrid2->verticalHeader()->defaultSectionSize() +
                            DBGrid2->horizontalScrollBar()->sizeHint().height() + 2 * DBGrid2->frameWidth());
    // The filter sees the arrow keys before the table handles them, which is what lets eventFilter
    // store the row first.
    DBGrid2->installEventFilter(this);
    body()->addWidget(DBGrid2);
    // m_dirty is the only thing that tells storeRow something was typed; without this connection
    // edits would never be written.
    connect(m_row, &QStandardItemModel::itemChanged, this, [this] {
        if (!m_loading) m_dirty = true;
    });
    // Connected after m_row and DBGrid2 exist, because loadRow uses both without checking them.
    connect(&listDataset(), &Dataset::currentRowChanged, this, [this] { loadRow(); });
}

Tfrm_stokhizligiris::~Tfrm_stokhizligiris() = default;

bool Tfrm_stokhizligiris::GenelRapor1Click()
{
    // The cards as listed; nothing before a listing.
    if (!listDataset().isOpen()) return false;
    return outputs().printLayout(Tfrm_stokrapor::kGeneralForm, listDataset());
}

// Prints rows that StockReports::cardMovements derives from the query, not the list itself.
// Returns false when nothing has been listed yet.
bool Tfrm_stokhizligiris::StokHareketRaporu1Click()
{
    if (!listDataset().isOpen()) return false;
    return outputs().printLayout(Tfrm_stokrapor::kMovementForm, StockReports::cardMovements(query()));
}

// The KAYIT_NO of each listed card, in list order; empty when no listing is open. This result
// decides which cards a bulk command changes.
QList<qint64> Tfrm_stokhizligiris::listedKeys()
{
    QList<qint64> keys;
    Dataset& list = listDataset();
    if (!list.isOpen()) return keys;
    // Must come before the loop, so that rowCount() covers the whole listing and not just the rows
    // loaded so far.
    list.fetchAll();
    const int key = list.fieldIndex(QStringLiteral("KAYIT_NO"));
    for (int r = 0; r < list.rowCount(); ++r) keys << list.value(r, key).toLongLong();
    return keys;
}

// Returns nullopt for Cancel but an empty string for OK on an empty box, and callers depend on the
// difference: a code change stops on Cancel, while factorRun goes on with 1. A set inputText
// answers in place of the dialog.
std::optional<QString> Tfrm_stokhizligiris::ask(const QString& caption, const QString& preset)
{
    if (inputText) return inputText(caption, kInputLabel, preset);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, kInputLabel, QLineEdit::Normal, preset, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

// Shared ending of the bulk commands and the code change. A failed outcome shows its message, if
// it has one, and leaves the list as it was. A successful one refreshes the list, since the rows
// on screen still hold the old values.
bool Tfrm_stokhizligiris::finish(const shell::RecordOutcome& outcome)
{
    if (!outcome.done()) {
        if (!outcome.message.isEmpty()) messages().warning(outcome.message);
        return false;
    }
    if (!outcome.message.isEmpty()) messages().information(outcome.message);
    listDataset().refresh();
    return true;
}

// Copies one price column into another for the listed cards, for example SATISFIYATI2 into
// SATISFIYATI3. Returns false if the user declines or the run fails.
bool Tfrm_stokhizligiris::copyRun(const QString& source, const QString& target, const QString& question)
{
    if (!messages().question(question)) return false;
    shell::RecordOutcome outcome;
    // The keys are gathered inside guarded() too, because fetching the remaining rows reads the
    // database and can fail like the update. After a failure finish() is not reached, so no
    // outcome is reported and the list is not refreshed.
    if (!guarded([&] {
            outcome = StockBulkPrices(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                          .copy(listedKeys(), source, target);
        }))
        return false;
    return finish(outcome);
}

// Multiplies one price column of the listed cards by a typed factor: 2 turns a price of 50 into
// 100. The confirmation comes before the prompt, so cancelling the prompt does not cancel the run;
// apply() is still called, with factor 1.
bool Tfrm_stokhizligiris::factorRun(const QString& target, const QString& question)
{
    if (!messages().question(question)) return false;
    // A cancelled prompt keeps the default factor 1.
    const QString typed = ask(QStringLiteral("Bir Değer Girin"), QStringLiteral("1")).value_or(QStringLiteral("1"));
    const std::optional<double> plain = shell::typedinput::number(typed, messages(), std::nullopt);
    // Input that gives no number ends the command here, before any card is touched.
    if (!plain) return false;
    shell::RecordOutcome outcome;
    if (!guarded([&] {
            outcome = StockBulkPrices(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                          .apply(listedKeys(), target, PriceOperation::Multiply, *plain);
        }))
        return false;
    return finish(outcome);
}

// Copies the column named in ComboBox1 into the one named in ComboBox2: SatisFiyati1 and
// SatisFiyati2 overwrite the second price with the first. It differs from copyRun in passing the
// decimals taken from ComboBox5.
bool Tfrm_stokhizligiris::BitBtn2Click()
{
    const QString source = ComboBox1->currentText().trimmed();
    const QString target = ComboBox2->currentText().trimmed();
    if (source.isEmpty() || target.isEmpty()) {
        messages().warning(QStringLiteral("Fiyatlandırmak İçin Kaynak ve Hedef Alanları Secmelisiniz"));
        return false;
    }
    if (!messages().question(kAll + target + QStringLiteral("  Fiyatını  ") + source +
                             QStringLiteral(" Olarak Değiştirmek İstiyormusunuz ")))
        return false;
    shell::RecordOutcome outcome;
    if (!guarded([&] {
            outcome = StockBulkPrices(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                          .copy(listedKeys(), source, target, StockBulkPrices::decimalsOf(ComboBox5->currentText()));
        }))
        return false;
    return finish(outcome);
}

// Applies one arithmetic step to a price column: ÇIKAR with 5 turns 20 into 15. Input is checked
// before the confirmation, so the user is not asked about a run that cannot start.
bool Tfrm_stokhizligiris::BitBtn3Click()
{
    const QString target = ComboBox3->currentText().trimmed();
    const QString op = ComboBox4->currentText().trimmed();
    const QString parameter = Edit1->text().trimmed();
    if (target.isEmpty() || op.isEmpty() || parameter.isEmpty()) {
        messages().warning(QStringLiteral("Fiyatlandırmak İçin Hedef,İşlem Türü ve Parametre Alanları Dolu Olmalıdır"));
        return false;
    }
    bool ok = false;
    const double x = displayformat::parseNumber(parameter, &ok);
    // The position in this list is cast to PriceOperation below, so the order must match that
    // enum: TOPLA is at index 2 and becomes the operation with value 2. Reordering either side
    // alone would run the wrong arithmetic.
    const QStringList ops = {QStringLiteral("ÇARP"), QStringLiteral("BÖL"), QStringLiteral("TOPLA"),
                             QStringLiteral("ÇIKAR")};
    // ComboBox4 is editable, so its text may be none of the four. Without this check indexOf would
    // give -1 and the cast an operation that does not exist. A bad number and an unknown operation
    // share one message.
    if (!ok || !ops.contains(op)) {
        messages().warning(QStringLiteral("Geçerli bir sayı giriniz"));
        return false;
    }
    if (!messages().question(QStringLiteral(
            "Sol Tabloda Listelenen Stok Kartlarının Fiyatlarını Toplu Olarak Değiştirmek İstiyormusunuz ")))
        return false;
    shell::RecordOutcome outcome;
    if (!guarded([&] {
            outcome = StockBulkPrices(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                          .apply(listedKeys(), target, static_cast<PriceOperation>(ops.indexOf(op)), x,
                                 StockBulkPrices::decimalsOf(ComboBox5->currentText()));
        }))
        return false;
    return finish(outcome);
}

// Renames the code of the current card only, and so needs an open, non-empty list with a current
// row. The old code is the preset of the prompt and also goes to rename() beside the card's key.
bool Tfrm_stokhizligiris::StokKodunuDegistir1Click()
{
    Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty() || list.currentRow() < 0) return false;
    const QString old = list.asString(QStringLiteral("STOKNO"));
    const std::optional<QString> typed = ask(StockCodeChange::kInputCaption, old);
    if (!typed) return false;
    shell::RecordOutcome outcome;
    if (!guarded([&] {
            outcome = StockCodeChange(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                          .rename(list.value(QStringLiteral("KAYIT_NO")).toLongLong(), old, *typed);
        }))
        return false;
    return finish(outcome);
}

void Tfrm_stokhizligiris::loadRow()
{
    // An edit not stored by now is dropped. The model's signals stay on: the
    // grid learns of the row only through them (`m_loading` keeps the filling
    // from counting as an edit).
    m_loading = true;
    // Everything is reset before the list is looked at, so an empty list or a failed read leaves
    // no row and m_key at 0. storeRow then refuses to write, and cells of the previous card cannot
    // end up on this one.
    m_dirty = false;
    m_key = 0;
    m_row->setRowCount(0);
    Dataset& list = listDataset();
    if (list.isOpen() && !list.isEmpty() && list.currentRow() >= 0) {
        const qint64 key = list.value(QStringLiteral("KAYIT_NO")).toLongLong();
        RecordValues values;
        guarded([&] {
            values = StockQuickEntry(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                         .row(key);
        });
        // A key of 0 stands for no card, so m_key is set only together with a row that was really
        // read.
        if (values.key != 0) {
            m_key = key;
            QList<QStandardItem*> cells;
            for (const auto& [column, caption] : StockQuickEntry::rowColumns())
                cells << new QStandardItem(displayformat::formatValue(values.values.value(column)));
            // The model takes ownership of the cells here, so they need no deleting; the next
            // setRowCount(0) frees them.
            m_row->appendRow(cells);
        }
    }
    m_loading = false;
    DBGrid2->viewport()->update();
}

// Writes the edited row to the card that loadRow read. Returns true only when something was
// stored; an untouched row, a missing card and a refused store all give false.
bool Tfrm_stokhizligiris::storeRow()
{
    if (!m_dirty || m_key == 0 || m_row->rowCount() == 0) return false;
    QHash<QString, QString> typed;
    // All columns are sent, not just the edited one, and as the text shown in the grid, so
    // untouched cells go back in the form formatValue gave them.
    for (int i = 0; i < StockQuickEntry::rowColumns().size(); ++i)
        typed.insert(StockQuickEntry::rowColumns().at(i).first, m_row->item(0, i)->text());
    shell::RecordOutcome outcome;
    if (!guarded([&] {
            outcome = StockQuickEntry(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                          .store(m_key, typed);
        }))
        return false;
    // A refused store keeps m_dirty set and the typed text in the grid, so the user can correct it
    // and press Up again while the card stays current.
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    m_dirty = false;
    // The list shows what the card now holds.
    RecordValues stored;
    // The card is read back so that the list shows what was stored, not what was typed. The result
    // of guarded() is not checked: if this read fails the store has still succeeded, and the
    // method returns true.
    guarded([&] {
        stored =
            StockQuickEntry(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu).row(m_key);
    });
    QVariantHash shown;
    for (auto it = stored.values.cbegin(); it != stored.values.cend(); ++it) shown.insert(it.key(), it.value());
    // Updates the shown row in place, where finish() would refresh the whole list for a single
    // edited card.
    listDataset().showStoredValues(shown);
    return true;
}

bool Tfrm_stokhizligiris::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up and Down pressed inside a cell's line editor arrive here as well, because the editor
        // leaves them unhandled and Qt passes them on to the parent widgets.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // A cell being typed in is taken first.
            if (QWidget* editor = DBGrid2->focusWidget(); editor && editor != DBGrid2) DBGrid2->setFocus();
            DBGrid2->setCurrentIndex(DBGrid2->currentIndex());
            // Has to follow the focus change above: losing focus makes the editor hand its text to
            // the model, which sets m_dirty. Called earlier, storeRow would miss the cell still
            // being typed.
            storeRow();
            // Down past the only row goes on to the next card; the grid never adds cards.
            if (key == Qt::Key_Down) listDataset().next();
            // Consuming the key stops the table from moving its own cursor. Up therefore stores
            // and stays on the card, while Down also advances the list, which loads the next card
            // through currentRowChanged.
            return true;
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_stokhizligiris",
                                                  [] { return Tfrm_stokhizligiris::definition(); }};
}  // namespace

}  // namespace nor::stock
