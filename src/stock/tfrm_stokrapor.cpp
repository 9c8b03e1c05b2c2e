/*
 * Extends the report frame with what belongs to the stock list: a second grid for the movements of
 * the current card, its picture, the value of the remaining stock and the commands over the listed
 * cards. A row change or either tick box ends in showCurrent(), which reloads the movements and
 * the picture, while afterListing() rewrites the value. The commands of "Diğer" first copy the
 * cards through walk(), which starts at the current row, so where the user stands in the list
 * decides which cards they touch.
 */
#include "tfrm_stokrapor.h"

#include "amountformat.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "layoutprint.h"
#include "linepictures.h"
#include "messages.h"
#include "moneycolumns.h"
#include "stockcardmovements.h"
#include "stockconsistency.h"
#include "stockpictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSplitter>
#include <QTabWidget>

namespace nor::stock {

// The StockReports object handed to the base is the one rules() later gets back with an unchecked
// static_cast from query(), so the type made here and the type in that cast have to change
// together.
Tfrm_stokrapor::Tfrm_stokrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<StockReports>(session.db, session.db.defaultTransaction(), session.ctx),
                          parent),
      m_movements(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    ticks.value(QStringLiteral("chk_icinde"))->setChecked(true);

    // The movements of the current card under the list.
    auto* split = new QSplitter(Qt::Vertical, this);
    // Removing a tab does not delete its page, it only takes it out and hides it. A widget hidden
    // that way stays hidden under a new parent, which is why the list grid gets an explicit show()
    // after it moves into the splitter.
    tabs->removeTab(0);
    split->addWidget(&grid());
    grid().show();
    m_movementGrid = new DataGrid(split);
    m_movementGrid->setObjectName(QStringLiteral("cxGrid2"));
    m_movementGrid->setDataset(m_movements.get());
    // The movement columns in their order, the first ones with their captions.
    const std::pair<const char*, const char*> captioned[] = {
        {"CARIKODU", "C.Kod"},        {"FIRMAADI", "Firma "},      {"ISLEMTARIHI", "İslem Tarihi"},
        {"ISLEMCINSI", "İsl. Cinsi"}, {"ISLEMTURU", "İsl.Türü"},   {"TUTAR", "Tutar"},
        {"PARABIRIMI", "P.B"},        {"GIRISMIKTAR", "G.miktar"}, {"GIRISIBIRIMFIYAT", "G.B.Fiyat"},
        {"GIRISTUTAR", "G.Tutar"},    {"CIKISMIKTAR", "C.miktar"}, {"CIKISBIRIMFIYAT", "C.B.Fiyat"},
        {"CIKISTUTAR", "C.Tutar"}};
    // Collects the field names in display order: the captioned ones go in first, the remaining
    // ones after them without a caption of their own. A field missing from this list is not among
    // the columns asked for.
    QStringList shown;
    for (const auto& [field, caption] : captioned) {
        m_movementGrid->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
        shown << QString::fromLatin1(field);
    }
    for (const char* field : {"ISKONTOORANI",    "ISKONTOTUTARI", "KDVORANI",         "KDVTUTARI",  "DOVIZKURU",
                              "MIKTAR2",         "IKINCIBIRIM",   "BIRIMCARPANI",     "EVRAKNO",    "STOKNO",
                              "MALZEMEADI",      "GRUPKODU",      "URETICI",          "VADETARIHI", "ALISISKONTOOARANI",
                              "ALISBIRIMFIYATI", "ALISDOVIZKURU", "ALISTOPLAMTUTARI", "KARORANI",   "KARTUTARI"})
        shown << QString::fromLatin1(field);
    m_movementGrid->setVisibleColumns(shown);
    // Hidden to match "Stok Detayı Getir", which starts unticked; the toggled handler below shows
    // it.
    m_movementGrid->setVisible(false);
    tabs->insertTab(0, split, QStringLiteral("Genel "));
    tabs->setCurrentIndex(0);

    // Read once before anything is added, because rowCount() grows with each new row. The two tick
    // boxes take this row and the next, and the picture spans both in column 2.
    const int row = panel()->rowCount();
    chk_detay = new QCheckBox(QStringLiteral("Stok Detayı Getir"), this);
    chk_resim = new QCheckBox(QStringLiteral("Resmi Göster"), this);
    chk_resim->setChecked(true);
    panel()->addWidget(chk_detay, row, 0, 1, 2);
    panel()->addWidget(chk_resim, row + 1, 0, 1, 2);
    img_resim = new QLabel(this);
    img_resim->setObjectName(QStringLiteral("img_resim"));
    img_resim->setFixedSize(120, 90);
    img_resim->setScaledContents(true);
    panel()->addWidget(img_resim, row, 2, 2, 1);

    auto* valued = new QHBoxLayout;
    valued->addStretch(1);
    valued->addWidget(new QLabel(QStringLiteral("Fiyat Türü"), this));
    cmb_fiyatturu = new QComboBox(this);
    cmb_fiyatturu->setObjectName(QStringLiteral("cmb_fiyatturu"));
    for (const QString& c : StockReports::priceColumns()) cmb_fiyatturu->addItem(c.left(1) + c.mid(1).toLower(), c);
    valued->addWidget(cmb_fiyatturu);
    valued->addWidget(new QLabel(QStringLiteral("Kalan Stok Tutarı"), this));
    edt_kalantutar = new QLineEdit(this);
    edt_kalantutar->setObjectName(QStringLiteral("edt_kalantutar"));
    edt_kalantutar->setReadOnly(true);
    edt_kalantutar->setAlignment(Qt::AlignRight);
    // Wide enough for a value in lira and one in dollars side by side.
    edt_kalantutar->setMinimumWidth(
        edt_kalantutar->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,00 TL; 9.999.999,00 USD  ")));
    valued->addWidget(edt_kalantutar);
    body()->addLayout(valued);

    // Taken before the new commands are added, so it is the frame's own first entry. Inserting an
    // action the menu already holds moves it, so the three end up in front in the order general,
    // movements, pictures. With an empty menu there is nothing to insert before, and they stay in
    // the order they were added.
    QAction* first = mnu_rapor->actions().value(0);
    QAction* general = addCommand(mnu_rapor, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    QAction* withMovements =
        addCommand(mnu_rapor, QStringLiteral("Stok / Hareket Raporu"), [this] { StokHareketRaporu1Click(); });
    QAction* pictures =
        addCommand(mnu_rapor, QStringLiteral("Resimli Stok Raporu"), [this] { ResimliStokRaporu1Click(); });
    if (first) {
        mnu_rapor->insertAction(first, general);
        mnu_rapor->insertAction(first, withMovements);
        mnu_rapor->insertAction(first, pictures);
    }
    QMenu* other = menuBar->addMenu(QStringLiteral("Diğer"));
    addCommand(other, QStringLiteral("Stogun Tüm Hareketlerini Kontrol Et"),
               [this] { StogunTumHareketleriniKontrolEt1Click(); });
    addCommand(other, QStringLiteral("Kalan Stok Güncelle"), [this] { KalanStokGuncelle1Click(); });
    addCommand(other, QStringLiteral("Secili Stok Kartlarının Para Birimini Değiştir"),
               [this] { ParaBirimiDegistir1Click(); });

    // Ticking the box must also load the movements, since showCurrent() does not query them while
    // it is unticked.
    connect(chk_detay, &QCheckBox::toggled, this, [this](bool on) {
        m_movementGrid->setVisible(on);
        showCurrent();
    });
    connect(chk_resim, &QCheckBox::toggled, this, [this] { showCurrent(); });
    // The value comes with the listing's totals, at the price chosen when it is listed.
    rules().setValuedColumn(cmb_fiyatturu->currentData().toString());
    // The combo box was filled before this connection existed, so its first entry raised no call
    // here and had to be passed on by hand just above.
    connect(cmb_fiyatturu, &QComboBox::currentIndexChanged, this,
            [this] { rules().setValuedColumn(cmb_fiyatturu->currentData().toString()); });
    connect(&listDataset(), &Dataset::currentRowChanged, this, [this] { showCurrent(); });
}

// The movement dataset is a member and is destroyed before the base class deletes its child
// widgets, the grid among them. Detaching it first keeps the grid from pointing at a dataset that
// is gone.
Tfrm_stokrapor::~Tfrm_stokrapor()
{
    m_movementGrid->setDataset(nullptr);
}

// Turns the own-currency totals of the finished listing into the text of "Kalan Stok Tutarı".
void Tfrm_stokrapor::afterListing()
{
    guarded([this] {
        // One figure per currency: "30,00" for lira alone, "30,00 TL; 3,00 USD" beside dollars.
        const QList<double> own = listingTotals().own;
        CurrencyAmounts value;
        // The totals are matched by position, so this order must stay that of listingTotals().own.
        // A position past the end reads as 0.0 and zeros are left out: totals of 30, 0 and 3 give
        // an amount in TL and one in EURO, and no USD.
        const QStringList currencies{QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
        for (int i = 0; i < currencies.size(); ++i)
            if (own.value(i) != 0.0) value.add(currencies.at(i), own.value(i));
        // No stock of any value is an amount like the others: "0,00", not "0".
        edt_kalantutar->setText(value.isEmpty() ? displayformat::formatAmount(0.0)
                                                : value.text(QStringLiteral("#,###.00"), QStringLiteral("; ")));
    });
}

// Brings the lower grid and the picture in line with the current row. It also runs when there is
// no such row, as with a closed or empty list, and the code and company are then empty.
void Tfrm_stokrapor::showCurrent()
{
    Dataset& list = listDataset();
    const bool hasRow = list.isOpen() && !list.isEmpty() && list.currentRow() >= 0;
    const QString code = hasRow ? list.asString(QStringLiteral("STOKNO")) : QString();
    // The query runs only while the detail is ticked, so moving through the list costs no movement
    // query otherwise.
    if (chk_detay->isChecked())
        guarded([&] {
            // The card's movements in its own company.
            const QString company = hasRow ? list.asString(QStringLiteral("SIRKETKODU")) : QString();
            StockCardMovements(session().db, session().db.defaultTransaction(), company)
                .allRows(code)
                .openIn(*m_movements);
        });
    // Cleared first in every case, so the picture of the previous card does not stay when the box
    // is unticked or no row is current.
    img_resim->clear();
    if (chk_resim->isChecked() && hasRow) {
        const StockPictures pictures(session().ctx.programyolu);
        img_resim->setPixmap(QPixmap(pictures.shown(pictures.cardPicture(code))));
    }
}

// Copies the four values of each card, so the commands can work through them without depending on
// the list's current row. With ten rows and row 7 current, rows 7, 8 and 9 are returned; without a
// current row the walk starts at 0. A closed or empty list gives an empty result.
QList<Tfrm_stokrapor::Listed> Tfrm_stokrapor::walk()
{
    QList<Listed> out;
    Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty()) return out;
    // Comes before the loop so that rowCount() covers the whole listing and not just the rows
    // fetched so far for display.
    list.fetchAll();
    const int from = qMax(0, list.currentRow());
    const int key = list.fieldIndex(QStringLiteral("KAYIT_NO"));
    const int code = list.fieldIndex(QStringLiteral("STOKNO"));
    const int name = list.fieldIndex(QStringLiteral("MALZEMEADI"));
    const int company = list.fieldIndex(QStringLiteral("SIRKETKODU"));
    for (int r = from; r < list.rowCount(); ++r)
        out.append({list.value(r, key).toLongLong(), list.value(r, code).toString(), list.value(r, name).toString(),
                    list.value(r, company).toString()});
    return out;
}

bool Tfrm_stokrapor::GenelRapor1Click()
{
    // A false from listOnly() ends the command before anything is printed; the form is then fed
    // from the list dataset itself.
    if (!listOnly()) return false;
    return outputs().printLayout(kGeneralForm, listDataset());
}

bool Tfrm_stokrapor::StokHareketRaporu1Click()
{
    // Same order as the general form, but the data comes from cardMovements(), which is asked for
    // only once listOnly() has succeeded.
    if (!listOnly()) return false;
    return outputs().printLayout(kMovementForm, rules().cardMovements());
}

bool Tfrm_stokrapor::ResimliStokRaporu1Click()
{
    // The list as it stands (no listing), each card with its picture.
    Dataset& list = listDataset();
    if (!list.isOpen()) return false;
    struct PicturePrint : shell::LayoutPrint {
        std::unique_ptr<LinePictureSource> cards;
    };
    // The lambda builds the whole print and hands over its ownership. PicturePrint keeps the
    // picture source in the same object as the report that reads it, so the source lives as long
    // as the print does.
    return shell::showPrint<shell::LayoutPrint>(
        messages(), outputs().preview, [this, &list]() -> std::unique_ptr<shell::LayoutPrint> {
            auto print = std::make_unique<PicturePrint>();
            // Only the program folder's layout.
            print->report.load(QDir(session().ctx.programyolu).filePath(kPictureLayout));
            // Fetches the remaining rows before the source is built, so the cards further down the
            // list are printed too.
            list.fetchAll();
            print->cards =
                std::make_unique<LinePictureSource>(list, session().ctx.programyolu, QStringLiteral("STOKNO"));
            print->report.setDataSource(QStringLiteral("stok"), *print->cards);
            return print;
        });
}

// Checks the cards one after the other, each in its own company, and asks after each finding
// whether to go on. The card just reported is counted before the question: with findings on the
// second and fifth card, a "no" at the second returns 1 and the fifth is not checked.
int Tfrm_stokrapor::StogunTumHareketleriniKontrolEt1Click()
{
    int reported = 0;
    const QList<Listed> cards = walk();
    guarded([&] {
        for (const Listed& card : cards) {
            const std::optional<ConsistencyFinding> finding =
                StockConsistency(session().db, session().db.defaultTransaction(), card.company)
                    .checkCard(card.code, card.name);
            if (!finding) continue;
            ++reported;
            if (!messages().question(finding->question)) return;
        }
    });
    return reported;
}

void Tfrm_stokrapor::KalanStokGuncelle1Click()
{
    // Each code is paired with its card's company, as the listing can carry a company per row.
    QList<std::pair<QString, QString>> cards;
    for (const Listed& card : walk()) cards.append({card.code, card.company});
    const bool done = guarded([&] { rules().recount(cards); });
    // The confirmation and the refresh follow only a recount that went through; the refresh then
    // reads the new quantities into the list.
    if (!done) return;
    messages().information(StockReports::kRecounted);
    listDataset().refresh();
}

// Asks for confirmation, then for the currency, and only then collects the keys of the cards. The
// inputText function, when set, takes the place of the dialog.
void Tfrm_stokrapor::ParaBirimiDegistir1Click()
{
    if (!messages().question(StockReports::kCurrencyAsk)) return;
    std::optional<QString> typed;
    if (inputText) {
        typed = inputText(QStringLiteral("Yeni Para Birimi Girin"), kInputLabel, StockReports::kCurrencyPreset);
    } else {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, QStringLiteral("Yeni Para Birimi Girin"), kInputLabel,
                                                     QLineEdit::Normal, StockReports::kCurrencyPreset, &ok);
        if (ok) typed = answer;
    }
    QList<qint64> keys;
    for (const Listed& card : walk()) keys.append(card.key);
    shell::RecordOutcome outcome;
    // A cancelled box is not a return of its own: it goes on as an empty text, and the outcome of
    // changeCurrency() decides. A refusal shows its message and leaves the list unrefreshed.
    if (!guarded([&] { outcome = rules().changeCurrency(keys, typed.value_or(QString())); })) return;
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return;
    }
    listDataset().refresh();
}

}  // namespace nor::stock
