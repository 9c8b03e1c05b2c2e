/*
 * Shows a company's financial position in a dialog and prints it through a report layout. The
 * constructor builds read-only boxes and files them in m_fields under their lower-cased object
 * names, by which both the refresh and the printout find them. The first show looks up the day's
 * USD and EURO rates and then refreshes. A refresh passes the filters and those rates to
 * CompanyPosition and replaces m_figures, from which showFigures() and showPosition() fill the
 * boxes. Printing computes nothing new: it copies the texts on screen and the rates held in
 * m_figures into the layout's objects of the same name.
 */
#include "tfrm_firmadurumu.h"

#include "accountpicker.h"
#include "amountformat.h"
#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "displayformat.h"
#include "layoutprint.h"
#include "logincontext.h"
#include "messages.h"
#include "reportpreviewwindow.h"
#include "transaction.h"
#include "windowcommand.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace nor::admin {

// Looked up under the program path when printing. The names of the objects inside this layout
// decide which figures appear on paper, so renaming a box on screen also cuts its link to the
// layout.
const QString Tfrm_firmadurumu::kLayoutFile = QStringLiteral("firmadurumu.frf");

namespace {

// Used for the cash, bank and total boxes and for the net position; the other amounts go through
// displayformat::formatAmount() instead.
const QString kFormat = QStringLiteral("#,###.00");

// A ledger kind's lines: caption and printout object of the debit and of the credit side, in screen order.
struct KindLine {
    // Looked up as it stands in PositionFigures::byKind, so spelling and letter case must match
    // the key there. It holds Turkish letters and therefore has to be read with fromUtf8(), while
    // the object names are plain ASCII and go through fromLatin1().
    const char* kind;
    const char* debitCaption;
    const char* debitObject;
    const char* creditCaption;
    const char* creditObject;
};
// The constructor builds the debit and credit boxes from this table and showFigures() fills them
// from it, so a new kind needs only a new row here. The object names must be unique regardless of
// case, because they become keys of m_fields.
const KindLine kKindLines[] = {
    {"Fatura", "Satış Faturaları Tutarı :", "satisfaturalaritoplami",
     "Alınan Faturaları Tutarı :", "alinanfaturatoplami"},
    {"Senet", "Verilen Senet Tutarı :", "verilensenettoplami", "Alınan Senet Tutarı :", "alinansenettoplami"},
    {"Çek", "Verilen Çek Tutarı :", "verilencektoplami", "Alınan Çek Tutarı :", "alinancektoplami"},
    {"Nakit", "Verilen Nakıt Tutarı :", "verilennakittoplami", "Alınan Nakıt Tutarı :", "alinannakittoplami"},
    {"Havale", "Yapılan Havale Tutarı :", "yapilanhavaletoplam", "Gelen Havale Tutarı :", "gelenhavaletoplami"},
    {"C.Hareket", "Borc Dekontu Tutarı :", "borcdekontutoplami", "Alacak Dekontu Tutarı :", "alacakdekontutoplami"},
    {"DEVİR", "Borc Devir Tutarı :", "borcdevirtoplami", "Alacak Devir Tutarı :", "alacakdevirtoplami"},
    {"VİRMAN", "Borc Virman Tutarı :", "borcvirmantoplami", "Alacak Virman Tutarı :", "alacakvirmantoplami"},
};

QString formatted(double v)
{
    return displayformat::formatNumber(v, kFormat);
}

}  // namespace

// Builds the whole window without touching the database; the figures arrive with the first show.
// The order matters where a signal handler or a later step relies on a widget or a layout that
// must exist by then.
Tfrm_firmadurumu::Tfrm_firmadurumu(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("frm_firmadurumu"));
    setWindowTitle(QStringLiteral("F İ R M A    D U R U M U "));
    // Sized before it is shown: the rate notices of the first show come up before the layout would size it.
    resize(1180, 660);

    auto* menuBar = new QMenuBar(this);
    QMenu* rapor = menuBar->addMenu(QStringLiteral("Rapor"));
    // The handler reads pnl_filtre when the command is triggered, not now, which is why it may be
    // set up before the panel exists.
    ListeEkrani1 = shell::addWindowCommand(this, rapor, QStringLiteral("Liste Ekranı"), QKeySequence(),
                                           [this] { pnl_filtre->show(); });
    FirmaDurumRaporu1 = shell::addWindowCommand(this, rapor, QStringLiteral("Firma Durum Raporu"), QKeySequence(),
                                                [this] { yazdir(); });
    // F7 runs the same refresh as the panel's button, and the filters count even while the panel
    // is hidden.
    Guncelle1 = shell::addWindowCommand(this, rapor, QStringLiteral("Güncelle"), QKeySequence(Qt::Key_F7),
                                        [this] { guncelle(); });
    Kapat1 = shell::addWindowCommand(this, menuBar, QStringLiteral("Kapat"), QKeySequence(), [this] { close(); });

    // The filters of the ledger block, hidden until "Liste Ekranı".
    pnl_filtre = new QGroupBox(this);
    pnl_filtre->setObjectName(QStringLiteral("pnl_filtre"));
    auto* filters = new QGridLayout(pnl_filtre);
    const auto dateBox = [this](const char* name) {
        auto* d = new QDateEdit(pnl_filtre);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Qt shows the special text in place of the date while the box stands at its minimum, so
        // 01.01.1900 looks blank. guncelle() makes the same comparison, which means that this one
        // day cannot be used as a real bound.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setDate(d->minimumDate());  // empty: no bound
        return d;
    };
    edt_tarih1 = dateBox("edt_tarih1");
    edt_tarih2 = dateBox("edt_tarih2");
    edt_carikod1 = new QLineEdit(pnl_filtre);
    edt_carikod1->setObjectName(QStringLiteral("edt_carikod1"));
    edt_carikod2 = new QLineEdit(pnl_filtre);
    edt_carikod2->setObjectName(QStringLiteral("edt_carikod2"));
    btn_cari1 = new QPushButton(QStringLiteral("..."), pnl_filtre);
    btn_cari1->setObjectName(QStringLiteral("btn_cari1"));
    btn_cari2 = new QPushButton(QStringLiteral("..."), pnl_filtre);
    btn_cari2->setObjectName(QStringLiteral("btn_cari2"));
    cmb_parabirimi = new QComboBox(pnl_filtre);
    cmb_parabirimi->setObjectName(QStringLiteral("cmb_parabirimi"));
    // The first item becomes the current one, so the first refresh runs with TL. The chosen text
    // itself is passed on as the filter's currency. Changing it recalculates nothing until the
    // next refresh.
    cmb_parabirimi->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    btn_guncelle = new QPushButton(QStringLiteral("Güncelle"), pnl_filtre);
    btn_guncelle->setObjectName(QStringLiteral("btn_guncelle"));
    filters->addWidget(new QLabel(QStringLiteral("Tarih Aralığı :"), pnl_filtre), 0, 0);
    filters->addWidget(edt_tarih1, 0, 1);
    filters->addWidget(edt_tarih2, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Cari Aralığı :"), pnl_filtre), 1, 0);
    auto* codes = new QHBoxLayout;
    codes->addWidget(edt_carikod1);
    codes->addWidget(btn_cari1);
    codes->addWidget(edt_carikod2);
    codes->addWidget(btn_cari2);
    filters->addLayout(codes, 1, 1, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Para Birimi"), pnl_filtre), 0, 3);
    filters->addWidget(cmb_parabirimi, 0, 4);
    filters->addWidget(btn_guncelle, 1, 4);
    pnl_filtre->hide();
    connect(btn_cari1, &QPushButton::clicked, this, [this] { pickAccount(edt_carikod1); });
    connect(btn_cari2, &QPushButton::clicked, this, [this] { pickAccount(edt_carikod2); });
    connect(btn_guncelle, &QPushButton::clicked, this, [this] { guncelle(); });

    // The ledger block.
    auto* debit = new QGroupBox(QStringLiteral("BORC BİLGİLERİ"), this);
    auto* credit = new QGroupBox(QStringLiteral("ALACAK BİLGİLERİ"), this);
    // A grid created with the box as parent installs itself as that box's layout. addLine() casts
    // box->layout() to a grid without checking, so each box needs this before its first line.
    new QGridLayout(debit);
    new QGridLayout(credit);
    // Every pass adds one line to each side, which keeps the debit and credit of a kind on the
    // same row of their boxes.
    for (const KindLine& line : kKindLines) {
        addLine(debit, QString::fromUtf8(line.debitCaption), QString::fromLatin1(line.debitObject));
        addLine(credit, QString::fromUtf8(line.creditCaption), QString::fromLatin1(line.creditObject));
    }
    auto* totals = new QGroupBox(this);
    new QGridLayout(totals);
    addLine(totals, QStringLiteral("B O R Ç    T O P L A M I :"), QStringLiteral("toplambor"));
    addLine(totals, QStringLiteral("A L A C A K    T O P L A M I :"), QStringLiteral("toplamalacak"));
    addLine(totals, QStringLiteral("D U R U M :"), QStringLiteral("bakiye"));
    // With an empty caption no label is made; the box stands alone under the balance and takes the
    // word that tells which side the balance is on.
    addLine(totals, QString(), QStringLiteral("lbl_durum"));
    chk_toplamakat = new QCheckBox(QStringLiteral("Toplama Kat"), totals);
    chk_toplamakat->setObjectName(QStringLiteral("chk_toplamakat"));
    // Ticked before the signal is connected. Otherwise toggled would call showPosition() at once,
    // while the position box and lbl_kuryok do not exist yet.
    chk_toplamakat->setChecked(true);
    auto* totalsGrid = static_cast<QGridLayout*>(totals->layout());
    // The four lines above occupy rows 1 to 4, so rowCount() is 5 and the check box lands on row
    // 5, below them in the value column.
    totalsGrid->addWidget(chk_toplamakat, totalsGrid->rowCount(), 1);
    connect(chk_toplamakat, &QCheckBox::toggled, this, [this] { showPosition(); });

    auto* assets = new QGroupBox(QStringLiteral("Mevcut Varlıklar"), this);
    new QGridLayout(assets);
    const std::pair<const char*, const char*> assetLines[] = {
        {"Nakıt Durumu TL :", "nakitytldurumu"},
        {"Nakıt Durumu USD :", "nakitusddurumu"},
        {"Nakıt Durumu EURO :", "nakiteurodurumu"},
        {"Banka Durumu TL :", "BANKAytldurumu"},
        {"Banka Durumu USD :", "BANKAUSDdurumu"},
        {"Banka Durumu EURO :", "BANKAEUROdurumu"},
        {"Portföydeki Müşteri Çekleri :", "portfoydekimustericekleri"},
        {"Bankadaki Müşteri Çekleri :", "BANKAdAkimustericekleri"},
        {"Portföydeki Müşteri Senetleri :", "portfoydekimusterisenetleri"},
        {"Bankadaki Müşteri Senetleri :", "BANKAdAkimusterisenetleri"},
        {"Kredi Müşteri Çekleri :", "kredicekleri"},
        {"Teminat Müşteri Senetleri :", "kredisenetleri"},
        {"Stok Değeri :", "stokdegeri"},
        {"Demirbaş Değeri :", "demirbasdegeri"},
        {"TOPLAM VARLIKLAR : ", "toplamvarliklar"}};
    // The mixed case in these names is harmless: addLine() and field() both lower them, so
    // "BANKAUSDdurumu" is filed and found as "bankausddurumu".
    for (const auto& [caption, object] : assetLines)
        addLine(assets, QString::fromUtf8(caption), QString::fromLatin1(object));

    auto* debts = new QGroupBox(QStringLiteral("Mevcut Borclar"), this);
    new QGridLayout(debts);
    const std::pair<const char*, const char*> debtLines[] = {{"Ödenmemiş Cekler :", "kesilencekler"},
                                                             {"Kredi Çekleri :", "KREDIBORCCEKLER"},
                                                             {"Ödenmemiş Senetler :", "kesilensenetler"},
                                                             {"Teminat Senetleri :", "TEMINATBORCSENETLER"},
                                                             {"TOPLAM BORCLAR :", "toplamBORCLAR"}};
    for (const auto& [caption, object] : debtLines)
        addLine(debts, QString::fromUtf8(caption), QString::fromLatin1(object));

    auto* position = new QGroupBox(QStringLiteral("FİRMA DURUMU"), this);
    auto* positionRow = new QHBoxLayout(position);
    // Built by hand rather than with addLine(), since it has a larger bold font and sits in a row
    // layout instead of a grid.
    QLineEdit* total = new QLineEdit(position);
    total->setObjectName(QStringLiteral("firmadurumu"));
    total->setReadOnly(true);
    total->setAlignment(Qt::AlignRight);
    QFont big = total->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    total->setFont(big);
    // Filed like the other boxes so that field() and the printout can find it. The key has to be
    // lower case, because the lookups lower the name they are given.
    m_fields.insert(QStringLiteral("firmadurumu"), total);
    // What the TL position leaves out for want of today's rate, said under it.
    auto* positionColumn = new QVBoxLayout;
    positionColumn->addWidget(total);
    lbl_kuryok = new QLabel(position);
    lbl_kuryok->setObjectName(QStringLiteral("lbl_kuryok"));
    lbl_kuryok->setWordWrap(true);
    lbl_kuryok->hide();
    positionColumn->addWidget(lbl_kuryok);
    positionRow->addLayout(positionColumn, 1);
    positionRow->addWidget(new QLabel(QStringLiteral("Güncelle F7"), position));
    btn_yazdir = new QPushButton(QStringLiteral("Yazdır"), position);
    btn_yazdir->setObjectName(QStringLiteral("btn_yazdir"));
    btn_yazdir->setToolTip(QStringLiteral("Firma Durumu Yazdır"));
    positionRow->addWidget(btn_yazdir);
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { yazdir(); });

    auto* columns = new QGridLayout;
    columns->addWidget(debit, 0, 0);
    columns->addWidget(credit, 0, 1);
    columns->addWidget(totals, 1, 0, 1, 2);
    // The assets are the longest list, so their box spans both rows, while the debts and the net
    // position share the last column one above the other.
    columns->addWidget(assets, 0, 2, 2, 1);
    columns->addWidget(debts, 0, 3);
    columns->addWidget(position, 1, 3);
    auto* main = new QVBoxLayout(this);
    main->setMenuBar(menuBar);
    main->addWidget(pnl_filtre);
    main->addLayout(columns, 1);

    // Held in a member and handed to showPrint() by yazdir(). The window gets a pointer to the
    // report inside print, so it must not outlive it; exec() blocks until the window closes, and
    // the local window is destroyed before this returns.
    preview = [this](shell::LayoutPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, m_messages, this);
        window.exec();
    };
}

Tfrm_firmadurumu::~Tfrm_firmadurumu() = default;

// Appends one caption and value row to a box and files the value box under its lower-cased name. A
// second line with the same name would take over the entry in m_fields, and the first box would no
// longer be refreshed.
void Tfrm_firmadurumu::addLine(QWidget* box, const QString& caption, const QString& objectName)
{
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // Qt counts one row even in an empty grid, so the first line goes to row 1, the next to row 2,
    // and row 0 stays empty.
    const int row = grid->rowCount();
    auto* value = new QLineEdit(box);
    value->setObjectName(objectName);
    value->setReadOnly(true);
    value->setAlignment(Qt::AlignRight);
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, box), row, 0);
    grid->addWidget(value, row, 1);
    m_fields.insert(objectName.toLower(), value);
}

// Returns null for a name that was never filed. The refresh methods use the result without a test,
// so each name they pass must have been added in the constructor.
QLineEdit* Tfrm_firmadurumu::field(const QString& objectName)
{
    return m_fields.value(objectName.toLower());
}

// Gives the text the printout puts in an object of this name, in any letter case. The two rates
// have no box and come from m_figures; an unknown name gives an empty string. QString::number()
// keeps six significant digits, so a rate of 34.12345 prints as 34.1235 or its nearest neighbour,
// with a point whatever the locale.
QString Tfrm_firmadurumu::shownText(const QString& objectName) const
{
    const QString name = objectName.toLower();
    // A rate the day does not have is printed as missing, never as 1.
    const auto rate = [](std::optional<double> r) { return r ? QString::number(*r) : shell::DayRate::kNoRate; };
    if (name == QLatin1String("usdkuru")) return rate(m_figures.usdRate);
    if (name == QLatin1String("eurokuru")) return rate(m_figures.euroRate);
    const QLineEdit* e = m_fields.value(name);
    return e ? e->text() : QString();
}

void Tfrm_firmadurumu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again, for instance after being
    // minimised; only the first one loads rates and figures.
    if (!m_shown) FormShow();
}

void Tfrm_firmadurumu::FormShow()
{
    if (m_shown) return;
    // Set before the notices below, which may let further events in while they are open; a second
    // show event then finds the work already begun.
    m_shown = true;
    Transaction& tr = m_session.db.defaultTransaction();
    const CompanyPosition rules(m_session.db, tr, m_session.ctx.aktifsirketkodu);
    const QDate today = QDate::currentDate();
    // One try covers both lookups: if the USD query fails, EURO is not asked for either and its
    // rate stays as it was. A rate that was already read is kept.
    try {
        // A day without a rate leaves that currency's amounts out of the TL figures.
        m_figures.usdRate = rules.todaysRate(QStringLiteral("USD"), today);
        if (!m_figures.usdRate) m_messages.information(CompanyPosition::kNoUsd);
        m_figures.euroRate = rules.todaysRate(QStringLiteral("EURO"), today);
        if (!m_figures.euroRate) m_messages.information(CompanyPosition::kNoEuro);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    // Runs even when a rate is absent or its lookup failed, so the window still gets the figures
    // that can be computed.
    guncelle();
}

// Recomputes the figures from the filter boxes and shows them. On a database error it reports the
// message and returns false; m_figures is then not assigned, so the screen and a later printout
// keep the figures of the last successful refresh.
bool Tfrm_firmadurumu::guncelle()
{
    PositionFilter filter;
    // A box left at its minimum sets no bound, so either end of the range can stay open by itself.
    if (edt_tarih1->date() != edt_tarih1->minimumDate()) filter.from = edt_tarih1->date();
    if (edt_tarih2->date() != edt_tarih2->minimumDate()) filter.to = edt_tarih2->date();
    filter.fromCode = edt_carikod1->text();
    filter.toCode = edt_carikod2->text();
    filter.currency = cmb_parabirimi->currentText();
    // The rates sit in the same struct that the result replaces, so they are taken out first and
    // passed in. They are not looked up again here: every refresh works with the rates found at
    // the first show.
    const std::optional<double> usd = m_figures.usdRate;
    const std::optional<double> euro = m_figures.euroRate;
    try {
        m_figures = CompanyPosition(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                        .compute(filter, usd, euro);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    showFigures();
    return true;
}

// Writes m_figures into the boxes without any query, ending with the net position.
void Tfrm_firmadurumu::showFigures()
{
    const PositionFigures& f = m_figures;
    for (const KindLine& line : kKindLines) {
        // A kind without an entry yields a default Side, and its two boxes are written all the
        // same, so no amount from an earlier refresh with other filters stays behind.
        const PositionFigures::Side side = f.byKind.value(QString::fromUtf8(line.kind));
        field(QString::fromLatin1(line.debitObject))->setText(displayformat::formatAmount(side.debit));
        field(QString::fromLatin1(line.creditObject))->setText(displayformat::formatAmount(side.credit));
    }
    field(QStringLiteral("toplambor"))->setText(displayformat::formatAmount(f.debitTotal));
    field(QStringLiteral("toplamalacak"))->setText(displayformat::formatAmount(f.creditTotal));
    const double balance = f.balance();
    // A zero balance shows "0,00" beside "Sıfır" rather than the figure of an earlier refresh.
    field(QStringLiteral("bakiye"))->setText(displayformat::formatAmount(std::abs(balance)));
    // The amount beside it is shown without its sign, so this word carries the direction: a
    // balance of -500 shows as 500 with "Alacak", and one of 500 as 500 with "Borc".
    field(QStringLiteral("lbl_durum"))
        ->setText(balance > 0   ? QStringLiteral("Borc")
                  : balance < 0 ? QStringLiteral("Alacak")
                                : QStringLiteral("Sıfır"));

    // These go through kFormat, the remaining amounts through formatAmount() in the second list.
    // Moving an entry from one list to the other changes how it is written on screen and on paper.
    const std::pair<const char*, double> alwaysFormatted[] = {
        {"nakitytldurumu", f.cashTl},    {"nakitusddurumu", f.cashUsd}, {"nakiteurodurumu", f.cashEuro},
        {"BANKAytldurumu", f.bankTl},    {"BANKAUSDdurumu", f.bankUsd}, {"BANKAEUROdurumu", f.bankEuro},
        {"toplamvarliklar", f.assets()}, {"toplamBORCLAR", f.debts()}};
    for (const auto& [object, value] : alwaysFormatted) field(QString::fromLatin1(object))->setText(formatted(value));
    const std::pair<const char*, double> zeroShown[] = {{"portfoydekimustericekleri", f.portfolioCheques},
                                                        {"BANKAdAkimustericekleri", f.bankCheques},
                                                        {"portfoydekimusterisenetleri", f.portfolioNotes},
                                                        {"BANKAdAkimusterisenetleri", f.bankNotes},
                                                        {"kredicekleri", f.creditCheques},
                                                        {"kredisenetleri", f.pledgedNotes},
                                                        {"stokdegeri", f.stockValue},
                                                        {"demirbasdegeri", f.fixedAssets},
                                                        {"kesilencekler", f.unpaidCheques},
                                                        {"KREDIBORCCEKLER", f.ownCreditCheques},
                                                        {"kesilensenetler", f.unpaidNotes},
                                                        {"TEMINATBORCSENETLER", f.ownPledgedNotes}};
    for (const auto& [object, value] : zeroShown)
        field(QString::fromLatin1(object))->setText(displayformat::formatAmount(value));
    showPosition();
}

// Also runs alone when the "Toplama Kat" box is toggled. It works from the figures already held,
// so filters edited since the last refresh have no effect on it.
void Tfrm_firmadurumu::showPosition()
{
    const bool withLedger = chk_toplamakat->isChecked();
    field(QStringLiteral("firmadurumu"))->setText(formatted(m_figures.position(withLedger)));
    // Asked with the same flag as the position above, so that the note names what is left out of
    // exactly the figure shown. An empty note hides the label.
    const QString note = CompanyPosition::unratedNote(m_figures.unrated(withLedger));
    lbl_kuryok->setText(note);
    lbl_kuryok->setVisible(!note.isEmpty());
}

// Cancelling the picker leaves the box as it was. A pick only fills in the code; the figures
// change with the next refresh.
void Tfrm_firmadurumu::pickAccount(QLineEdit* into)
{
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, m_messages, this);
    if (card) into->setText(card->carikod);
}

// Prints what is on screen, so filters changed without a refresh do not show up on paper. The
// function handed to showPrint() loads the layout and fills it; the member preview then displays
// it.
bool Tfrm_firmadurumu::yazdir()
{
    return shell::showPrint<shell::LayoutPrint>(m_messages, preview, [this]() -> std::unique_ptr<shell::LayoutPrint> {
        auto print = std::make_unique<shell::LayoutPrint>();
        print->report.load(shell::layoutPath(m_session.ctx.programyolu, kLayoutFile));
        print->report.setTitle(QStringLiteral("FİRMA DURUMU"));
        // Every named text object of the layout that matches a field gets its text.
        QStringList names;
        for (const ReportBand& band : print->report.layout().bands)
            for (const ReportObject& o : band.objects) names << o.name;
        // The names are gathered beforehand, so no object's text is changed while the layout's
        // bands are being walked.
        for (const QString& name : names) {
            // Lowered only for the comparison; setObjectText() gets the name as the layout spells
            // it. The two rates are tested separately because they are not in m_fields. Objects
            // that match nothing, such as fixed captions, keep their own text.
            const QString lower = name.toLower();
            if (m_fields.contains(lower) || lower == QLatin1String("usdkuru") || lower == QLatin1String("eurokuru"))
                print->report.setObjectText(name, shownText(name));
        }
        return print;
    });
}

}  // namespace nor::admin
