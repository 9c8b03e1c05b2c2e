/*
 * Builds a dialog of three calculator tabs: pipe tonnage, booster choice and circulation pump
 * choice. It has no calculate button: the tabs recompute from change signals of their cells and
 * boxes, plus one focus event on a check box. Pipe quantities go through HeatingTables, and the
 * row it returns is what the grid then shows, while the other two tabs pass box contents to
 * HeatingCalculators and write the results into read-only boxes. Input that cannot be read stops a
 * calculation early and leaves the previous result standing. m_filling keeps the grid's own writes
 * from being taken for user edits.
 */
#include "tfrm_isihesaplari.h"
#include "figurecell.h"

#include "displayformat.h"
#include "fieldkind.h"
#include "heatingvaluepicker.h"
#include "messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::contracts {

namespace {

// Fixed two decimals with grouped thousands, for the metre and kilo totals and also for the kW box
// of the pump page.
const QString kTotal = QStringLiteral("#,##0.00");

/// A length or a weight of the pipe tables, by the display rule of quantities ("5,10", "73,20").
QString measure(double value)
{
    return displayformat::formatNumber(value, displayformat::kindPattern(displayformat::FieldKind::Quantity));
}

// A box's number as the shared reader reads it; none for an empty box or a text that is no number.
std::optional<double> numberOf(const QLineEdit* box)
{
    // The flag decides, not the value, so a typed 0 is a number like any other and the calculation
    // goes ahead with it.
    bool ok = false;
    const double v = displayformat::parseNumber(box->text().trimmed(), &ok);
    if (!ok) return std::nullopt;
    return v;
}

// The initial text goes in through the constructor, before any signal is connected, so starting
// values set off no calculation. Read-only blocks typing alone: setText from code still works on
// such a box and still emits textChanged, which the booster page relies on.
QLineEdit* numberBox(QWidget* parent, const char* name, const QString& initial, bool readOnly = false)
{
    auto* e = new QLineEdit(initial, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

// These texts are keys, not captions: they select the pipes and totals in HeatingTables, index the
// grid and label maps and, in lower case, end the object names. Their order must match the
// captions in buildPipes, which are taken by the same index.
const QStringList& Tfrm_isihesaplari::kinds()
{
    static const QStringList k{QStringLiteral("Siyah"), QStringLiteral("Galvaniz"), QStringLiteral("Dogalgaz")};
    return k;
}

// The tables are created in the initialiser list because buildPipes reads them while the pages are
// being built.
Tfrm_isihesaplari::Tfrm_isihesaplari(Messages& messages, const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_tables(std::make_unique<HeatingTables>(programFolder))
{
    setObjectName(kWindowClass);
    setWindowTitle(QStringLiteral("Isı Hesapları - Norelsa"));
    auto* menu = new QMenuBar(this);
    QAction* close = menu->addAction(QStringLiteral("Kapat"));
    connect(close, &QAction::triggered, this, &QDialog::close);
    auto* tabs = new QTabWidget(this);
    auto* pipes = new QWidget(tabs);
    auto* booster = new QWidget(tabs);
    auto* pump = new QWidget(tabs);
    buildPipes(pipes);
    buildBooster(booster);
    buildPump(pump);
    tabs->addTab(pipes, QStringLiteral("Boru Tonaj Hesabı"));
    tabs->addTab(booster, QStringLiteral("Hidrofor Seçimi"));
    tabs->addTab(pump, QStringLiteral("Sirkulasyon Pompası Seçimi"));
    auto* layout = new QVBoxLayout(this);
    // As the layout's menu bar it sits above the tabs and takes its height from the layout,
    // without being one of the layout's items.
    layout->setMenuBar(menu);
    layout->addWidget(tabs);
    resize(1100, 720);
}

// Destroying m_tables needs the complete HeatingTables type, which this source file has, as
// make_unique above requires it too.
Tfrm_isihesaplari::~Tfrm_isihesaplari() = default;

// Lays out one block per pipe kind, each two layout columns wide: caption, grid, then the metre
// and kilo totals side by side. The kind at index 1 thus takes columns 2 and 3. The overall totals
// follow in row 3.
void Tfrm_isihesaplari::buildPipes(QWidget* page)
{
    auto* g = new QGridLayout(page);
    // Parallel to kinds(): a kind added there needs its caption at the same place here, or at(k)
    // runs past the end.
    const QStringList captions{QStringLiteral("Siyah Boru"), QStringLiteral("Galvaniz Boru"),
                               QStringLiteral("Doğalgaz Borusu")};
    // While this is set, the itemChanged handler connected below ignores changes, so filling cells
    // is not stored as typing.
    m_filling = true;
    for (int k = 0; k < kinds().size(); ++k) {
        const QString kind = kinds().at(k);
        const QList<PipeRow> rows = m_tables->pipes(kind);
        auto* grid = new QTableWidget(static_cast<int>(rows.size()), 6, page);
        // Lower case gives names such as "grd_siyah" and "grd_dogalgaz"; the total labels below
        // are named in the same way.
        grid->setObjectName(QStringLiteral("grd_") + kind.toLower());
        grid->setHorizontalHeaderLabels({QStringLiteral("Boy"), QStringLiteral("M"), QStringLiteral("Kg"),
                                         QStringLiteral("Miktar"), QStringLiteral("Mt"), QStringLiteral("Kg")});
        grid->verticalHeader()->hide();
        // The six columns share the grid's width: each row's totals stay in sight beside its quantity.
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        for (int r = 0; r < rows.size(); ++r) {
            const PipeRow& p = rows[r];
            const QStringList cells{p.boylar,
                                    measure(p.birimMiktari),
                                    measure(p.birimAgirlik),
                                    HeatingCalculators::plain(p.miktar),
                                    measure(p.toplamBoy),
                                    measure(p.toplamAgirlik)};
            for (int c = 0; c < cells.size(); ++c) {
                // The lengths are a text; the others are figures.
                auto* item = c == 0 ? new QTableWidgetItem(cells[c]) : figureCell(cells[c]);
                // The quantity in column 3 is the one input. The unit figures come from the
                // tables, and columns 4 and 5 are rewritten by setPipeQuantity after a change.
                if (c != 3) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                // The record number travels with the row's first cell; setPipeQuantity reads it
                // back from there to tell the tables which pipe to change.
                if (c == 0) item->setData(Qt::UserRole, p.kayitNo);
                grid->setItem(r, c, item);
            }
        }
        // The kind is captured by value because the handler outlives this pass of the loop. The
        // column test matters as well, since itemChanged is emitted for a change in any cell of
        // the grid.
        connect(grid, &QTableWidget::itemChanged, this, [this, kind](QTableWidgetItem* item) {
            if (!m_filling && item->column() == 3) setPipeQuantity(kind, item->row(), item->text());
        });
        pipeGrids.insert(kind, grid);
        auto* metres = new QLabel(page);
        auto* kilos = new QLabel(page);
        metres->setObjectName(QStringLiteral("lbl_boy_") + kind.toLower());
        kilos->setObjectName(QStringLiteral("lbl_agirlik_") + kind.toLower());
        metreTotals.insert(kind, metres);
        weightTotals.insert(kind, kilos);
        g->addWidget(new QLabel(captions.at(k), page), 0, k * 2, 1, 2);
        g->addWidget(grid, 1, k * 2, 1, 2);
        g->addWidget(metres, 2, k * 2);
        g->addWidget(kilos, 2, k * 2 + 1);
    }
    m_filling = false;
    lbl_toplamboy = new QLabel(page);
    lbl_toplamboy->setObjectName(QStringLiteral("lbl_toplamboy"));
    lbl_toplamagirlik = new QLabel(page);
    lbl_toplamagirlik->setObjectName(QStringLiteral("lbl_toplamagirlik"));
    g->addWidget(new QLabel(QStringLiteral("T O P L A M "), page), 3, 0);
    g->addWidget(lbl_toplamboy, 3, 2);
    g->addWidget(lbl_toplamagirlik, 3, 3);
    // Has to wait until here: showPipeTotals writes the two overall labels as well as those of its
    // kind, and they are created just above.
    for (const QString& kind : kinds()) showPipeTotals(kind);
}

// The sums come from the tables rather than from the cell texts, so rounding for display does not
// add up in them. The overall totals are refreshed on each call, since a change in one kind alters
// them too.
void Tfrm_isihesaplari::showPipeTotals(const QString& kind)
{
    const auto [metres, kilos] = m_tables->totals(kind);
    metreTotals.value(kind)->setText(displayformat::formatNumber(metres, kTotal));
    weightTotals.value(kind)->setText(displayformat::formatNumber(kilos, kTotal));
    const auto [allMetres, allKilos] = m_tables->totals();
    lbl_toplamboy->setText(displayformat::formatNumber(allMetres, kTotal));
    lbl_toplamagirlik->setText(displayformat::formatNumber(allKilos, kTotal));
}

// Checks the place, reads the number, stores it, then shows the stored row and the new totals.
// True is returned after all of that has succeeded; an unreadable number gives a warning and a
// failed store an error message, both with false.
bool Tfrm_isihesaplari::setPipeQuantity(const QString& kind, int row, const QString& typed)
{
    QTableWidget* grid = pipeGrids.value(kind);
    // An unknown kind yields a null grid from the map, so it is refused here together with a row
    // outside the grid.
    if (!grid || row < 0 || row >= grid->rowCount()) return false;
    bool ok = false;
    const double miktar = displayformat::parseNumber(typed.trimmed(), &ok);
    if (!ok) {
        m_messages.warning(displayformat::kInvalidNumber);
        return false;
    }
    try {
        // The returned row is shown instead of the typed text, so the quantity and its two totals
        // on screen come from one and the same record.
        const PipeRow stored = m_tables->setQuantity(grid->item(row, 0)->data(Qt::UserRole).toLongLong(), miktar);
        // Writing a different text into column 3 emits itemChanged; without the flag the handler
        // would call this method again and store the row twice.
        m_filling = true;
        grid->item(row, 3)->setText(HeatingCalculators::plain(stored.miktar));
        grid->item(row, 4)->setText(measure(stored.toplamBoy));
        grid->item(row, 5)->setText(measure(stored.toplamAgirlik));
        m_filling = false;
        showPipeTotals(kind);
    } catch (const std::exception& e) {
        // The exception may arrive while the flag is still set; left that way, later edits in all
        // the pipe grids would be silently ignored.
        m_filling = false;
        m_messages.error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Creates the boxes, places them, and connects them last. The result boxes therefore keep their
// starting 0 until the first change of an input.
void Tfrm_isihesaplari::buildBooster(QWidget* page)
{
    auto* g = new QGridLayout(page);
    edt_ailesayisi = numberBox(page, "edt_ailesayisi", QStringLiteral("0"));
    edt_bireysayisi = numberBox(page, "edt_bireysayisi", QStringLiteral("0"));
    edt_tuketim = numberBox(page, "edt_tuketim", QStringLiteral("0"), true);
    edt_tuketimkaynak = numberBox(page, "edt_tuketimkaynak", QStringLiteral("0"));
    edt_tuketimyeri = new QLineEdit(page);
    edt_tuketimyeri->setObjectName(QStringLiteral("edt_tuketimyeri"));
    edt_faktor = numberBox(page, "edt_faktor", QStringLiteral("0"), true);
    edt_faktorkaynak = numberBox(page, "edt_faktorkaynak", QStringLiteral("0"));
    edt_faktoryeri = new QLineEdit(page);
    edt_faktoryeri->setObjectName(QStringLiteral("edt_faktoryeri"));
    edt_kodfarki = numberBox(page, "edt_kodfarki", QStringLiteral("0"));
    edt_tesisatkaybi = numberBox(page, "edt_tesisatkaybi", QStringLiteral("0"));
    edt_sabit = numberBox(page, "edt_sabit", QStringLiteral("15"));
    edt_sayackaybi = numberBox(page, "edt_sayackaybi", QStringLiteral("0"));
    chk_sayackaybi = new QCheckBox(QStringLiteral("Sayac Kaybı"), page);
    chk_sayackaybi->setObjectName(QStringLiteral("chk_sayackaybi"));
    // The check box is watched for losing focus, which eventFilter turns into a call of
    // sayacKaybiLeft.
    chk_sayackaybi->installEventFilter(this);
    edt_debi = numberBox(page, "edt_debi", QStringLiteral("0"), true);
    edt_basinc = numberBox(page, "edt_basinc", QStringLiteral("0"), true);
    auto* findUse = new QPushButton(QStringLiteral("İlgili Bul"), page);
    findUse->setObjectName(QStringLiteral("btn_ilgilibul1"));
    auto* findFactor = new QPushButton(QStringLiteral("İlgili Bul"), page);
    findFactor->setObjectName(QStringLiteral("btn_ilgilibul2"));
    connect(findUse, &QPushButton::clicked, this, [this] { IlgiliBul1Click(); });
    connect(findFactor, &QPushButton::clicked, this, [this] { IlgiliBul2Click(); });
    int r = 0;
    // Captures the row counter by reference and advances it, so after a call r is the next free
    // row and r - 1 the one just filled.
    const auto row = [&](const QString& caption, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(new QLabel(caption, page), r, 0);
        g->addWidget(a, r, 1);
        if (b) g->addWidget(b, r, 2);
        if (c) g->addWidget(c, r, 3);
        ++r;
    };
    row(QStringLiteral("Aile Sayısı"), edt_ailesayisi);
    row(QStringLiteral("Birey Sayısı/ Aile (4-5)"), edt_bireysayisi);
    row(QStringLiteral("Bireyin Günlük Ortalama Su Tüketimi"), edt_tuketim, edt_tuketimyeri, edt_tuketimkaynak);
    // Beside the consumption row just added, hence r - 1; column 4 is free because the helper
    // fills columns 0 to 3.
    g->addWidget(findUse, r - 1, 4);
    row(QStringLiteral("Eş Zaman Kullanım Faktörü"), edt_faktor, edt_faktoryeri, edt_faktorkaynak);
    g->addWidget(findFactor, r - 1, 4);
    row(QStringLiteral("HİDROFOR DEBİSİ (m3/h) "), edt_debi);
    row(QStringLiteral("En Yüksek Kullanıcı Kod Farkı"), edt_kodfarki);
    row(QStringLiteral("Toplam Tesisat Kaybı"), edt_tesisatkaybi);
    row(QStringLiteral("Sabit"), edt_sabit);
    // Placed by hand because the check box itself stands where the other rows have a caption
    // label.
    g->addWidget(chk_sayackaybi, r, 0);
    g->addWidget(edt_sayackaybi, r++, 1);
    row(QStringLiteral("HİDROFOR BASINCI (mSS)"), edt_basinc);
    g->setRowStretch(r, 1);
    // A source copied into its shown box, which recomputes the flow from the sources.
    connect(edt_tuketimkaynak, &QLineEdit::textChanged, edt_tuketim, &QLineEdit::setText);
    connect(edt_faktorkaynak, &QLineEdit::textChanged, edt_faktor, &QLineEdit::setText);
    for (QLineEdit* e : {edt_ailesayisi, edt_bireysayisi, edt_tuketim, edt_faktor})
        connect(e, &QLineEdit::textChanged, this, [this] { boosterFlow(); });
    // A readable height refills the loss box, replacing what was typed there. The direct call is
    // still needed: when the loss text comes out unchanged, or the height is no number, that box
    // emits no signal to start the pressure.
    connect(edt_kodfarki, &QLineEdit::textChanged, this, [this] {
        if (const auto h = numberOf(edt_kodfarki))
            edt_tesisatkaybi->setText(HeatingCalculators::plain(HeatingCalculators::installationLoss(*h)));
        boosterPressure();
    });
    for (QLineEdit* e : {edt_tesisatkaybi, edt_sabit, edt_sayackaybi})
        connect(e, &QLineEdit::textChanged, this, [this] { boosterPressure(); });
}

// Triggered by the shown boxes but reads the two source boxes, which already hold the new text
// when the copy signals. All four inputs must be numbers; while one is being cleared and retyped,
// the last flow stays.
void Tfrm_isihesaplari::boosterFlow()
{
    const auto families = numberOf(edt_ailesayisi);
    const auto persons = numberOf(edt_bireysayisi);
    const auto use = numberOf(edt_tuketimkaynak);
    const auto factor = numberOf(edt_faktorkaynak);
    if (!families || !persons || !use || !factor) return;
    edt_debi->setText(HeatingCalculators::plain(HeatingCalculators::boosterFlow(*families, *persons, *use, *factor)));
}

// The meter loss box has to hold a number too: its starting 0 lets the pressure be computed,
// whereas an empty box leaves the last one in place.
void Tfrm_isihesaplari::boosterPressure()
{
    const auto h = numberOf(edt_kodfarki);
    const auto c = numberOf(edt_sabit);
    const auto s = numberOf(edt_sayackaybi);
    if (!h || !c || !s) return;
    edt_basinc->setText(HeatingCalculators::plain(HeatingCalculators::boosterPressure(*h, *c, *s)));
}

// Runs when focus leaves the check box, not at the moment of ticking. The closing call recomputes
// even if the loss box already held the same text and so sent no signal.
void Tfrm_isihesaplari::sayacKaybiLeft()
{
    if (chk_sayackaybi->isChecked()) edt_sayackaybi->setText(HeatingCalculators::plain(HeatingCalculators::kMeterLoss));
    boosterPressure();
}

// Uses pickConsumption when one is set, otherwise opens the picker dialog; both receive the same
// rows, and no choice leaves the boxes untouched.
void Tfrm_isihesaplari::IlgiliBul1Click()
{
    const QList<PlaceValue> rows = m_tables->consumption();
    std::optional<PlaceValue> chosen;
    if (pickConsumption) {
        chosen = pickConsumption(rows);
    } else {
        HeatingValuePicker picker(QStringLiteral("Tfrm_sutuketimi_ara"), QStringLiteral("Su Tüketimi"), rows, this);
        chosen = picker.pick();
    }
    if (!chosen) return;
    edt_tuketimyeri->setText(chosen->yer);
    // This one write updates the flow: the source box copies itself into edt_tuketim, whose change
    // calls boosterFlow.
    edt_tuketimkaynak->setText(HeatingCalculators::plain(chosen->miktar));
}

// The counterpart for the simultaneity factor, with its own replaceable picker; the chosen value
// reaches the flow through edt_faktorkaynak and then edt_faktor.
void Tfrm_isihesaplari::IlgiliBul2Click()
{
    const QList<PlaceValue> rows = m_tables->simultaneity();
    std::optional<PlaceValue> chosen;
    if (pickSimultaneity) {
        chosen = pickSimultaneity(rows);
    } else {
        HeatingValuePicker picker(QStringLiteral("Tfrm_eszamanlama_ara"), QStringLiteral("Eş Zamanlama"), rows, this);
        chosen = picker.pick();
    }
    if (!chosen) return;
    edt_faktoryeri->setText(chosen->yer);
    edt_faktorkaynak->setText(HeatingCalculators::plain(chosen->miktar));
}

void Tfrm_isihesaplari::buildPump(QWidget* page)
{
    auto* g = new QGridLayout(page);
    edt_kcal = numberBox(page, "edt_kcal", QStringLiteral("0"));
    edt_kw = numberBox(page, "edt_kw", QStringLiteral("0"), true);
    edt_pompadebisi = numberBox(page, "edt_pompadebisi", QStringLiteral("0"), true);
    cmb_isitmaturu = new QComboBox(page);
    cmb_isitmaturu->setObjectName(QStringLiteral("cmb_isitmaturu"));
    // pumpFlow compares the selected text with "YERDEN ISITMA", so rewording that entry means
    // changing the comparison as well. As the first item added, it is also the initial selection.
    cmb_isitmaturu->addItems({QStringLiteral("YERDEN ISITMA"), QStringLiteral("RADYATÖR")});
    edt_yerdenfaktor = numberBox(page, "edt_yerdenfaktor", QStringLiteral("1"));
    edt_radyatorfaktor = numberBox(page, "edt_radyatorfaktor", QStringLiteral("0,50"));
    edt_bolen = numberBox(page, "edt_bolen", QStringLiteral("10000"), true);
    edt_en = numberBox(page, "edt_en", QStringLiteral("0"));
    edt_boy = numberBox(page, "edt_boy", QStringLiteral("0"));
    edt_yukseklik = numberBox(page, "edt_yukseklik", QStringLiteral("0"));
    edt_basmayuksekligi = numberBox(page, "edt_basmayuksekligi", QStringLiteral("0"), true);
    int r = 0;
    const auto row = [&](const QString& caption, QWidget* a) {
        g->addWidget(new QLabel(caption, page), r, 0);
        g->addWidget(a, r++, 1);
    };
    row(QStringLiteral("KAZAN KAPASİTESİ (kcal/h) ="), edt_kcal);
    row(QStringLiteral("KAZAN KAPASİTESİ (kW) ="), edt_kw);
    row(QStringLiteral("Isıtma Türü"), cmb_isitmaturu);
    row(QStringLiteral("Yerden Isıtma"), edt_yerdenfaktor);
    row(QStringLiteral("Radyatör"), edt_radyatorfaktor);
    row(QStringLiteral("Bölen"), edt_bolen);
    row(QStringLiteral("POMPA DEBİSİ (m³/h) ="), edt_pompadebisi);
    g->addWidget(new QLabel(QStringLiteral("0,03 x BİNANIN ( EN + BOY + YÜKSEKLİK )"), page), r++, 0, 1, 2);
    row(QStringLiteral("EN"), edt_en);
    row(QStringLiteral("BOY"), edt_boy);
    row(QStringLiteral("YÜKSEKLİK"), edt_yukseklik);
    row(QStringLiteral("BASMA YÜKSEKLİĞİ (m) ="), edt_basmayuksekligi);
    // The notes contain Turkish letters outside Latin-1, so they are decoded as UTF-8, unlike the
    // plain object names elsewhere.
    for (const char* note :
         {"NOT:", "3-4 KATLI BİNALARDA MAKS. 3 - 4 mSS", "10 KATA KADAR MAKS. 4 - 5 mSS", "10 KATTAN YÜKSEK 6 - ~~~"})
        g->addWidget(new QLabel(QString::fromUtf8(note), page), r++, 0, 1, 2);
    g->setRowStretch(r, 1);
    // New kcal input also renews the kW box; a change of heating type passes false, since kW is
    // computed from kcal alone.
    connect(edt_kcal, &QLineEdit::textChanged, this, [this] { pumpFlow(true); });
    connect(cmb_isitmaturu, &QComboBox::currentTextChanged, this, [this] { pumpFlow(false); });
    connect(edt_yerdenfaktor, &QLineEdit::textChanged, this, [this] { floorFactorChanged(); });
    for (QLineEdit* e : {edt_en, edt_boy, edt_yukseklik})
        connect(e, &QLineEdit::textChanged, this, [this] { pumpHead(); });
}

// Works in steps, each writing its box before the next can fail: kW, then the divisor, then the
// flow. With a good kcal but an unreadable factor, kW is already updated while the divisor and
// flow keep their old values.
void Tfrm_isihesaplari::pumpFlow(bool withKw)
{
    const auto q = numberOf(edt_kcal);
    if (!q) return;
    if (withKw) edt_kw->setText(displayformat::formatNumber(HeatingCalculators::kilowatts(*q), kTotal));
    // Any selection other than this text takes the radiator factor.
    const bool floor = cmb_isitmaturu->currentText() == QLatin1String("YERDEN ISITMA");
    const auto factor = numberOf(floor ? edt_yerdenfaktor : edt_radyatorfaktor);
    if (!factor) return;
    const auto divisor = HeatingCalculators::flowDivisor(*factor);
    if (!divisor) return;
    edt_bolen->setText(HeatingCalculators::plain(*divisor));
    // Computes with the divisor itself, not with the text just written to its box, so formatting
    // cannot change the flow.
    if (const auto flow = HeatingCalculators::pumpFlow(*q, *divisor))
        edt_pompadebisi->setText(HeatingCalculators::plain(*flow));
}

// Refreshes the divisor box alone. The flow belongs to pumpFlow, which reads the factor from its
// own box and not the divisor shown here.
void Tfrm_isihesaplari::floorFactorChanged()
{
    const auto factor = numberOf(edt_yerdenfaktor);
    if (!factor) return;
    if (const auto divisor = HeatingCalculators::flowDivisor(*factor))
        edt_bolen->setText(HeatingCalculators::plain(*divisor));
}

// Needs all three dimensions as numbers, otherwise the last head stays. By the formula printed on
// the page, 20, 10 and 15 make 0,03 x 45 = 1,35.
void Tfrm_isihesaplari::pumpHead()
{
    const auto w = numberOf(edt_en);
    const auto l = numberOf(edt_boy);
    const auto h = numberOf(edt_yukseklik);
    if (!w || !l || !h) return;
    edt_basmayuksekligi->setText(HeatingCalculators::plain(HeatingCalculators::pumpHead(*w, *l, *h)));
}

// The event is always handed on to QDialog after the calculation, so the check box still gets its
// own focus handling; returning true here would swallow it.
bool Tfrm_isihesaplari::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chk_sayackaybi && event->type() == QEvent::FocusOut) sayacKaybiLeft();
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::contracts
