/*
 * Runs the dye-works batch window: two forms of boxes over a list of BOYAHANE records, with
 * pickers for the accounts, the fabric and stored batches. The constructor builds the boxes and
 * buttons and wires them to the handlers below. While a record is open, leaving a quantity, price
 * or tax box sends the shown values through DyeWorks::recompute and back into the boxes. New, save
 * and copy go through a DyeWorks object made for the call, inside helpers of the base window.
 * Pickers hand their choice to takeAccount or takeStock, which name the columns to fill.
 */
#include "tfrm_boyahane.h"

#include "dataset.h"
#include "messages.h"
#include "recipebook.h"
#include "wrappingrow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace nor::production {

using columns::RecordValues;
using shell::RecordOutcome;
using BoxDyeworks = HeaderForm::Box;

namespace {

const QString kSaveQuestionDyeworks = QStringLiteral("Bu Boyahane Bilgilerini Kaydetmek İstiyormusunuz ? ");

}  // namespace

// Describes the search over stored batches that KayitAraClick runs. KAYITNO is the key field, and
// the three amount columns share one number format with two decimals. ownRecordSearch completes
// the definition under the same "boyahane" module name that windowDefinition uses, so the two
// names should change together.
shell::PickerDefinition dyeWorksPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Boyahane Kayıt Arama");
    d.table = QStringLiteral("BOYAHANE");
    d.keyField = QStringLiteral("KAYITNO");
    const QString amount = QStringLiteral("#,##0.00");
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("KAYIT NO"), {}},
                 {QStringLiteral("FISNO"), QStringLiteral("FİŞ NO"), {}},
                 {QStringLiteral("KAYITTARIHI"), QStringLiteral("KAYIT TARİHİ"), {}},
                 {QStringLiteral("BOYAHANECARIKODU"), QStringLiteral("BOYAHANE KODU"), {}},
                 {QStringLiteral("BOYAHANECARIUNVAN"), QStringLiteral("BOYAHANE"), {}},
                 {QStringLiteral("KUMASSTOKADI"), QStringLiteral("KUMAŞ ADI"), {}},
                 {QStringLiteral("KUMASCINSI"), QStringLiteral("KUMAŞ CİNSİ"), {}},
                 {QStringLiteral("KUMASCICARIUNVAN"), QStringLiteral("KUMAŞÇI"), {}},
                 {QStringLiteral("GIRISMIKTARI"), QStringLiteral("GİRİŞ MİKTARI"), amount},
                 {QStringLiteral("CIKISMIKTARI"), QStringLiteral("ÇIKIŞ MİKTARI"), amount},
                 {QStringLiteral("SONUC"), QStringLiteral("SONUÇ"), {}},
                 {QStringLiteral("GENELTOPLAM"), QStringLiteral("GENEL TOPLAM"), amount}};
    d.searchColumns = {QStringLiteral("BOYAHANECARIUNVAN"),
                       QStringLiteral("FISNO"),
                       QStringLiteral("KAYITNO"),
                       QStringLiteral("KUMASSTOKADI"),
                       QStringLiteral("KUMASCINSI"),
                       QStringLiteral("KUMASCICARIUNVAN"),
                       QStringLiteral("SONUC")};
    // This column is also an entry of searchColumns; keep it there if either list or name changes.
    d.searchColumn = QStringLiteral("BOYAHANECARIUNVAN");
    return ownRecordSearch(d, QStringLiteral("boyahane"));
}

// Collects the window's fixed texts, rights and shared commands before any widget exists. It is
// static because the constructor passes its result to the base class, at a point where no member
// of this class may be used yet.
shell::ModuleWindowDefinition Tfrm_boyahane::windowDefinition()
{
    shell::ModuleWindowDefinition d = moduleDefinition(QStringLiteral("boyahane"), QStringLiteral("BOYAHANE"));
    d.texts.saved = DyeWorks::kSaved;
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Boyahane Modülünde Tam Yetki Sahibi "
        "Yetkilidir.");
    // The question tells the user that the batch's account movement goes with the record, so the
    // wording has to stay in line with what the delete does.
    d.texts.deleteQuestion = QStringLiteral("Bu Boyahane Kaydını Cari Hareketiyle Birlikte Silmek İstiyormusunuz ? ");
    d.texts.exportRefusalSuffix = QStringLiteral(".(Yetki.VeriVer)");
    const QString table = QStringLiteral("BOYAHANE");
    // File management and the account ledger each carry a right of their own. The ledger is bound
    // to the dye works' account columns, not the fabric supplier's, and noAccountText supplies the
    // message for a batch that has no account code.
    d.shared = {
        shell::shared::report(),
        shell::shared::reporting(),
        shell::shared::fileManagement().withRight(shell::Right::EKVERIGIR, QStringLiteral(". Yetki : evgir")),
        noAccountText(
            shell::shared::accountLedger(QStringLiteral("BOYAHANECARIKODU"), QStringLiteral("BOYAHANECARIUNVAN"))
                .withCaption(QStringLiteral("Boyahane Cari Hareketleri   Ctrl+H"))
                .withRight(shell::Right::CARITUTARGOR)
                .onBar(QStringLiteral("pnl_dugmeler")),
            QStringLiteral("Boyahane Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz")),
    };
    d.gridLayoutFile = QStringLiteral("BOYAHANETABLOAYAR.ini");
    // Each of these four columns gets a value picker that reads from the same column it fills, so
    // earlier entries of KUMASCINSI, for example, are offered for KUMASCINSI.
    for (const char* column : {"KUMASCINSI", "BASKIACIKLAMA", "EMRIVEREN", "SONUC"})
        d.shared << shell::shared::valuePicker(QLatin1String(column), table, QLatin1String(column));
    return d;
}

// The order of the steps matters: the boxes must be added before editor() can find them, and the
// buttons must exist before followLock receives their pointers.
Tfrm_boyahane::Tfrm_boyahane(shell::Session& session, Messages& messages, QWidget* parent)
    : ProductionWindow(session, messages, windowDefinition(), DyeWorks::batches(), parent)
{
    setObjectName(QStringLiteral("Tfrm_boyahane"));
    setWindowTitle(QStringLiteral("BOYAHANE") + QString(12, QLatin1Char(' ')) + QStringLiteral("N O R E L S A") +
                   QString(13, QLatin1Char(' ')) + QStringLiteral("ŞİRKET : ") + session.ctx.aktifsirketkodu);
    m_rowLocks = true;
    // "Ctrl+H" on the ledger button is part of its caption: no key opens the calculator here.
    HesapMakinesi1->setShortcut(QKeySequence());
    m_notes = Notes{DyeWorks::kKind, QStringLiteral("BOYAHANECARIKODU"), QStringLiteral("BOYAHANECARIUNVAN")};
    // Columns of the record list, in this order. The unit columns stand directly after their
    // quantities, which matters because both get the same short heading "BRM" below and only their
    // place tells them apart.
    for (const char* column : {"KAYITNO",       "KAYITTARIHI", "FISNO",       "BOYAHANECARIUNVAN", "GIRISTARIHI",
                               "GIRISMIKTARI",  "GIRISBIRIM",  "CIKISTARIHI", "CIKISMIKTARI",      "CIKISBIRIM",
                               "FIREMIKTARI",   "SONUC",       "KUMASCINSI",  "KUMASSTOKADI",      "KUMASCICARIUNVAN",
                               "BASKIACIKLAMA", "HESAPSEKLI",  "GENELTOPLAM", "BIRIMFIYAT",        "TOPLAMTUTAR",
                               "KDVORANI",      "KDVTUTARI",   "BCH",         "DEGISTIRMETARIHI",  "KULLANICI",
                               "EMRIVEREN"})
        m_listColumns << QLatin1String(column);
    // Headings are keyed by column name, not by position, so reordering the list does not disturb
    // them. KAYITNO, FISNO, SONUC, BCH, KULLANICI and EMRIVEREN have no entry here.
    m_listHeadings = {
        {QStringLiteral("KAYITTARIHI"), QStringLiteral("KAYIT TARIHI")},
        {QStringLiteral("BOYAHANECARIUNVAN"), QStringLiteral("BOYAHANE")},
        {QStringLiteral("GIRISTARIHI"), QStringLiteral("GIRIS TARIHI")},
        {QStringLiteral("GIRISMIKTARI"), QStringLiteral("G.MIKTARI")},
        {QStringLiteral("GIRISBIRIM"), QStringLiteral("BRM")},
        {QStringLiteral("CIKISTARIHI"), QStringLiteral("CIKIS TARIHI")},
        {QStringLiteral("CIKISMIKTARI"), QStringLiteral("C.MIKTARI")},
        {QStringLiteral("CIKISBIRIM"), QStringLiteral("BRM")},
        {QStringLiteral("FIREMIKTARI"), QStringLiteral("FIRE")},
        {QStringLiteral("KUMASCINSI"), QStringLiteral("KUMAS CINSI")},
        {QStringLiteral("KUMASSTOKADI"), QStringLiteral("KUMAS ADI")},
        {QStringLiteral("KUMASCICARIUNVAN"), QStringLiteral("KUMASCI")},
        {QStringLiteral("BASKIACIKLAMA"), QStringLiteral("BASKI ACIKLAMA")},
        {QStringLiteral("HESAPSEKLI"), QStringLiteral("HESAP SEKLI")},
        {QStringLiteral("GENELTOPLAM"), QStringLiteral("GENEL TOPLAM")},
        {QStringLiteral("BIRIMFIYAT"), QStringLiteral("BIRIM FIYAT")},
        {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("TOPLAM TUTAR")},
        {QStringLiteral("KDVORANI"), QStringLiteral("KDV%")},
        {QStringLiteral("KDVTUTARI"), QStringLiteral("KDV TUTARI")},
        {QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("DEGISTIRME")},
    };
    m_rightNotes = {{Command::New, QStringLiteral(".(Yetki:YeniKayıt)")},
                    {Command::Save, QStringLiteral(".(Yetki:Kayıt)")},
                    {Command::Change, QStringLiteral(".(Yetki.Değiştirme)")}};

    auto* groups = new QHBoxLayout(panel);
    groups->setContentsMargins(0, 0, 0, 0);
    auto* first = new QGroupBox(panel);
    auto* second = new QGroupBox(panel);
    groups->addWidget(first);
    groups->addWidget(second);

    HeaderForm& f = addForm(first, 2);
    f.add(QStringLiteral("FISNO"), BoxDyeworks::Text);
    f.add(QStringLiteral("KAYITTARIHI"), BoxDyeworks::Date);
    // The account and fabric boxes are disabled for typing because their values arrive as pairs
    // from the pickers. Typing into one of them could leave a code beside the name of another
    // card.
    f.add(QStringLiteral("BOYAHANECARIKODU"), BoxDyeworks::Text)->setEnabled(false);
    f.add(QStringLiteral("BOYAHANECARIUNVAN"), BoxDyeworks::Text)->setEnabled(false);
    f.add(QStringLiteral("KUMASSTOKKODU"), BoxDyeworks::Text)->setEnabled(false);
    f.add(QStringLiteral("KUMASSTOKADI"), BoxDyeworks::Text)->setEnabled(false);
    f.add(QStringLiteral("KUMASCINSI"), BoxDyeworks::Text);
    f.add(QStringLiteral("BASKIACIKLAMA"), BoxDyeworks::Text);
    f.add(QStringLiteral("GIRISMIKTARI"), BoxDyeworks::Number);
    f.add(QStringLiteral("GIRISBIRIM"), BoxDyeworks::Fixed, DyeWorks::units());
    f.add(QStringLiteral("GIRISTARIHI"), BoxDyeworks::Date);
    f.add(QStringLiteral("CIKISMIKTARI"), BoxDyeworks::Number);
    f.add(QStringLiteral("CIKISBIRIM"), BoxDyeworks::Fixed, DyeWorks::units());
    f.add(QStringLiteral("CIKISTARIHI"), BoxDyeworks::Date);
    f.add(QStringLiteral("FIREMIKTARI"), BoxDyeworks::Total);

    // The second group holds the supplier, price and result boxes. TOPLAMTUTAR, KDVTUTARI and
    // GENELTOPLAM are Total boxes and are not wired to fieldLeft; the boxes that are wired are
    // BIRIMFIYAT, KDVORANI and HESAPSEKLI here, and the two quantities in the first group.
    HeaderForm& s = addForm(second, 2);
    s.add(QStringLiteral("EMRIVEREN"), BoxDyeworks::Text);
    s.add(QStringLiteral("KUMASCICARIKOD"), BoxDyeworks::Text)->setEnabled(false);
    s.add(QStringLiteral("KUMASCICARIUNVAN"), BoxDyeworks::Text)->setEnabled(false);
    s.add(QStringLiteral("HESAPSEKLI"), BoxDyeworks::Fixed, DyeWorks::priceBases());
    s.add(QStringLiteral("BIRIMFIYAT"), BoxDyeworks::Number);
    s.add(QStringLiteral("TOPLAMTUTAR"), BoxDyeworks::Total);
    s.add(QStringLiteral("KDVORANI"), BoxDyeworks::Number);
    s.add(QStringLiteral("KDVTUTARI"), BoxDyeworks::Total);
    s.add(QStringLiteral("GENELTOPLAM"), BoxDyeworks::Total);
    s.add(QStringLiteral("PARABIRIMI"), BoxDyeworks::Fixed, RecipeBook::currencies());
    s.add(QStringLiteral("BCH"), BoxDyeworks::Fixed, {QStringLiteral("E"), QStringLiteral("H")});
    s.add(QStringLiteral("SONUC"), BoxDyeworks::List, DyeWorks::results());
    s.add(QStringLiteral("KILIT"), BoxDyeworks::Fixed, {QStringLiteral("E"), QStringLiteral("H")});

    // editingFinished fires on Enter or when the box loses focus, not on each key, so a half-typed
    // number is not recomputed. A box that is not a QLineEdit is skipped by the cast without any
    // message, so a change of box kind would silently drop its recalculation.
    for (const char* c : {"GIRISMIKTARI", "CIKISMIKTARI", "BIRIMFIYAT", "KDVORANI"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { fieldLeft(); });
    // currentTextChanged also fires when code sets the text, so filling the form can reach
    // fieldLeft too; its m_filling check is what ends that call.
    if (auto* basis = qobject_cast<QComboBox*>(editor(QStringLiteral("HESAPSEKLI"))))
        connect(basis, &QComboBox::currentTextChanged, this, [this] { fieldLeft(); });

    WrappingRow* row = startCommandRow(QStringLiteral("Yeni"), QStringLiteral("Sil"));
    SpeedButton3 = rowButton(row, "SpeedButton3", QStringLiteral("Kopyasını Oluştur"), [this] { SpeedButton3Click(); });
    btn_ara = rowButton(row, "btn_ara", QStringLiteral("Kayıt Ara Ctrl+F"), [this] { KayitAraClick(); });
    btn_boyahane = rowButton(row, "btn_boyahane", QStringLiteral("Boyahane Arama"), [this] { BoyahaneAraClick(); });
    btn_kumasci = rowButton(row, "btn_kumasci", QStringLiteral("Kumaşcı Seç"), [this] { KumasciSecClick(); });
    btn_kumas = rowButton(row, "btn_kumas", QStringLiteral("Stoktan Kumaş Seç"), [this] { StoktanKumasSecClick(); });
    row->addWidget(addPrintCommands(row->parentWidget()));
    finishCommandRow(row, kRowLocked);
    if (grid) {
        grid->setMinimumHeight(160);
        // The list only shows: a change in it would pass by the save's checks and its posting.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    // The frame's "Arama" (Ctrl+F) runs the same search.
    connect(Arama1, &QAction::triggered, this, [this] { KayitAraClick(); });
    // The first button group goes with the locked state and the second with the open one:
    // searching needs a locked record, while choosing an account or fabric changes the batch. Both
    // groups are passed as pointers, so this call has to follow the creation of the buttons.
    followLock(kRowLocked, kRowOpen, true, {btn_yeni, btn_sil, btn_ara}, {btn_boyahane, btn_kumasci, btn_kumas});
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_boyahane::~Tfrm_boyahane() = default;

// Makes a new DyeWorks on the session's database and context at each call, so no state of the book
// is carried from one command to the next.
DyeWorks Tfrm_boyahane::book() const
{
    return DyeWorks(m_session.db, m_session.ctx);
}

// Recalculates the batch after an edit. It reads the boxes into a copy, lets recompute change that
// copy in place and writes the result back, so the derived boxes follow the entered ones. Nothing
// is stored here.
void Tfrm_boyahane::fieldLeft()
{
    // Without the m_filling check, writing the boxes could start another recalculation from
    // half-filled values. The lock check leaves the figures of a locked record as they were
    // stored.
    if (m_filling || isRecordLocked()) return;
    RecordValues batch = shownValues();
    DyeWorks::recompute(batch);
    fill(batch);
}

// Gives startNew two steps: one that creates the batch through the book and one that opens the
// dye-works account picker for it.
RecordOutcome Tfrm_boyahane::newRecord()
{
    return startNew([this] { return book().newBatch(); }, [this] { BoyahaneAraClick(); });
}

// The new-or-changed flag is ignored; the book receives only the batch values. They are passed by
// reference, so whatever save writes into them is visible to saveAsked afterwards.
RecordOutcome Tfrm_boyahane::saveRecord(bool)
{
    return saveAsked(kSaveQuestionDyeworks, [this](RecordValues& batch) { return book().save(batch); });
}

// Hands copyShown a function that copies a batch by its key and returns its result, so the copy is
// made by the book and not from the boxes.
bool Tfrm_boyahane::SpeedButton3Click()
{
    return copyShown([this](qint64 key) { return book().copy(key); });
}

// Builds the title for attachments from the slip number and the entry date. Slip 125 entered on 5
// March 2024 gives "125-05.03.2024 Tarihli Boyahane Fişi". With no valid date the middle part is
// empty and the dash stays.
QString Tfrm_boyahane::attachmentText() const
{
    return m_record.text(QStringLiteral("FISNO")) + QLatin1Char('-') +
           m_record.values.value(QStringLiteral("GIRISTARIHI")).toDate().toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" Tarihli Boyahane Fişi");
}

bool Tfrm_boyahane::KayitAraClick()
{
    // The button and the frame's search action both end here, so the check covers either route.
    // While a record is open the search is refused, which keeps another batch from replacing
    // entries still being made.
    if (!isRecordLocked()) return false;
    return showFound(search(dyeWorksPickerDefinition(), QStringLiteral("Tfrm_boyahane_ara")));
}

bool Tfrm_boyahane::BoyahaneAraClick()
{
    return pickAccountFor(QStringLiteral("BOYAHANE ARAMA"), [this](const accounts::AccountPick& card) {
        return takeAccount(card.carikod, card.firmaAdi, false);
    });
}

bool Tfrm_boyahane::KumasciSecClick()
{
    return pickAccountFor(QStringLiteral("KUMAŞCI ARAMA"), [this](const accounts::AccountPick& card) {
        return takeAccount(card.carikod, card.firmaAdi, true);
    });
}

// Chooses the column pair for a picked account: true fills the fabric supplier's code and name,
// false the dye works' own. BoyahaneAraClick passes false and KumasciSecClick true; a swapped flag
// would put the card on the wrong party of the batch.
bool Tfrm_boyahane::takeAccount(const QString& carikod, const QString& title, bool fabricSupplier)
{
    if (fabricSupplier)
        return putAccount(QStringLiteral("KUMASCICARIKOD"), QStringLiteral("KUMASCICARIUNVAN"), carikod, title);
    return putAccount(QStringLiteral("BOYAHANECARIKODU"), QStringLiteral("BOYAHANECARIUNVAN"), carikod, title);
}

bool Tfrm_boyahane::StoktanKumasSecClick()
{
    return pickStockFor([this](qint64 key) { return takeStock(key); });
}

// Takes the stock card's key, not its code, and names the two boxes that putStock fills,
// KUMASSTOKKODU and KUMASSTOKADI. KUMASCINSI is not among them and remains a typed entry.
bool Tfrm_boyahane::takeStock(qint64 stockKey)
{
    return putStock(stockKey, QStringLiteral("KUMASSTOKKODU"), QStringLiteral("KUMASSTOKADI"));
}

}  // namespace nor::production
