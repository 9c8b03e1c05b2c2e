#include "tfrm_fason.h"

#include "cashboxchoice.h"
#include "cashboxes.h"
#include "dataset.h"
#include "messages.h"
#include "recipebook.h"
#include "rightsflags.h"
#include "wrappingrow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::production {

using columns::RecordValues;
using shell::RecordOutcome;
using Box = HeaderForm::Box;

namespace {

const QString kSaveQuestion = QStringLiteral("Bu Fason Bilgilerini Kaydetmek İstiyormusunuz ? ");

}  // namespace

shell::PickerDefinition subcontractingPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Fason Kayıt Arama");
    d.table = QStringLiteral("FASON");
    d.keyField = QStringLiteral("KAYITNO");
    const QString amount = QStringLiteral("#,##0.00");
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("KAYIT NO"), {}},
                 {QStringLiteral("FASONCARIKODU"), QStringLiteral("FASON CARİ KODU"), {}},
                 {QStringLiteral("FASONCARIUNVAN"), QStringLiteral("FASONCU"), {}},
                 {QStringLiteral("TEDARIKCICARIKODU"), QStringLiteral("TEDARİKÇİ KODU"), {}},
                 {QStringLiteral("TEDARIKCICARIUNVAN"), QStringLiteral("TEDARİKÇİ"), {}},
                 {QStringLiteral("SONUC"), QStringLiteral("SONUÇ"), {}},
                 {QStringLiteral("VERILISTARIHI"), QStringLiteral("VERİLİŞ TARİHİ"), {}},
                 {QStringLiteral("VERILENURUNADI"), QStringLiteral("ÜRÜN ADI"), {}},
                 {QStringLiteral("VERILENMIKTAR"), QStringLiteral("VERİLEN MİKTAR"), amount},
                 {QStringLiteral("GELENMIKTAR"), QStringLiteral("GELEN MİKTAR"), amount},
                 {QStringLiteral("KALANMIKTAR"), QStringLiteral("KALAN MİKTAR"), amount},
                 {QStringLiteral("PARTINO"), QStringLiteral("PARTİ NO"), {}},
                 {QStringLiteral("FASONISNO"), QStringLiteral("FASON İŞ NO"), {}},
                 {QStringLiteral("IRSALIYENO"), QStringLiteral("İRSALİYE NO"), {}},
                 {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("TUTAR"), amount}};
    d.searchColumns = {QStringLiteral("FASONCARIUNVAN"), QStringLiteral("PARTINO"),
                       QStringLiteral("FASONISNO"),      QStringLiteral("KAYITNO"),
                       QStringLiteral("IRSALIYENO"),     QStringLiteral("TEDARIKCICARIUNVAN"),
                       QStringLiteral("VERILENURUNADI"), QStringLiteral("SONUC")};
    d.searchColumn = QStringLiteral("FASONCARIUNVAN");
    return ownRecordSearch(d, QStringLiteral("fason"));
}

shell::ModuleWindowDefinition Tfrm_fason::windowDefinition()
{
    shell::ModuleWindowDefinition d = moduleDefinition(QStringLiteral("fason"), QStringLiteral("FAFON TAKİP"));
    d.texts.saved = Subcontracting::kSaved;
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Fason Modülünde Tam Yetki Sahibi Yetkilidir.");
    d.texts.deleteQuestion =
        QStringLiteral("Bu Fason Kaydını Cari, Kasa ve Stok Hareketleriyle Birlikte Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_fason::Tfrm_fason(shell::Session& session, Messages& messages, QWidget* parent)
    : ProductionWindow(session, messages, windowDefinition(), Subcontracting::jobs(), parent)
{
    setObjectName(QStringLiteral("Tfrm_fason"));
    const QString blanks(13, QLatin1Char(' '));
    setWindowTitle(QStringLiteral("FAFON TAKİP") + blanks + QStringLiteral("N O R E L S A") + blanks +
                   QStringLiteral("ŞİRKET : ") + session.ctx.aktifsirketkodu);
    m_rowLocks = true;
    m_notes = Notes{QStringLiteral("fason"), QStringLiteral("FASONCARIKODU"), QStringLiteral("FASONCARIUNVAN")};

    const QList<QWidget*> pages =
        addPages(QStringLiteral("PageControl1"), {QStringLiteral("Fason Bilgileri"), QStringLiteral("Ek Bilgiler")});
    HeaderForm& g = addForm(pages.at(0), 4);
    g.add(QStringLiteral("KAYITNO"), Box::Total);
    g.add(QStringLiteral("FASONISNO"), Box::Text);
    g.add(QStringLiteral("PARTINO"), Box::Text);
    g.add(QStringLiteral("SONUC"), Box::List, Subcontracting::results());
    for (const char* c : {"FASONCARIKODU", "FASONCARIUNVAN", "TEDARIKCICARIKODU", "TEDARIKCICARIUNVAN"})
        g.add(QLatin1String(c), Box::Text)->setEnabled(false);
    g.add(QStringLiteral("FASONTURU"), Box::Text);
    g.add(QStringLiteral("FASONGRUBU"), Box::Text);
    g.add(QStringLiteral("ISLEMTARIHI"), Box::Date);
    g.add(QStringLiteral("VERILISTARIHI"), Box::Date);
    g.add(QStringLiteral("VERILENURUNKODU"), Box::Text)->setEnabled(false);
    g.add(QStringLiteral("VERILENURUNADI"), Box::Text)->setEnabled(false);
    g.add(QStringLiteral("VERILENMIKTAR"), Box::Number);
    g.add(QStringLiteral("BIRIM"), Box::Fixed, Subcontracting::units());
    g.add(QStringLiteral("BIRIMFIYAT"), Box::Number);
    g.add(QStringLiteral("KDVORANI"), Box::Number);
    g.add(QStringLiteral("KDVTUTARI"), Box::Total);
    g.add(QStringLiteral("TOPLAMTUTAR"), Box::Total);
    g.add(QStringLiteral("PARABIRIMI"), Box::Fixed, RecipeBook::currencies());
    g.add(QStringLiteral("ODENENTUTAR"), Box::Number);
    g.add(QStringLiteral("KALANTUTAR"), Box::Total);
    g.add(QStringLiteral("ODEMESEKLI"), Box::List, Subcontracting::paymentTypes());
    g.add(QStringLiteral("VADETARIHI"), Box::Date);
    g.add(QStringLiteral("ALINANURUNKODU"), Box::Text)->setEnabled(false);
    g.add(QStringLiteral("ALINANURUNADI"), Box::Text)->setEnabled(false);
    g.add(QStringLiteral("GELENMIKTAR"), Box::Number);
    g.add(QStringLiteral("URUNGELISTARIHI"), Box::Date);
    g.add(QStringLiteral("KALANMIKTAR"), Box::Total);
    g.add(QStringLiteral("SONTESLIMMIKTARI"), Box::Number);
    g.add(QStringLiteral("SONTESLIMTARIHI"), Box::Date);
    g.add(QStringLiteral("FIREMIKTARI"), Box::Total);
    g.addAll({QStringLiteral("URUNDURUMU"), QStringLiteral("URUNACIKLAMA"), QStringLiteral("YAPILACAKISLEM"),
              QStringLiteral("IRSALIYENO")},
             Box::Text);
    g.add(QStringLiteral("IRSALIYETARIHI"), Box::Date);

    HeaderForm& m = addForm(pages.at(1), 4);
    const QStringList yesNo{QStringLiteral("E"), QStringLiteral("H")};
    for (const char* c : {"FASONCH", "TEDARIKCICH", "STOKISLE", "ODEMECH", "KILIT"})
        m.add(QLatin1String(c), Box::Fixed, QStringList{QString()} + yesNo);
    m.add(QStringLiteral("DEGISTIRMETARIHI"), Box::Total);
    m.add(QStringLiteral("OZELKOD1"), Box::Text);
    m.add(QStringLiteral("ACIKLAMA"), Box::Text);
    m.layout()->setRowStretch(10, 1);

    // Leaving a quantity or an amount computes what follows from it.
    for (const char* c : {"VERILENMIKTAR", "BIRIMFIYAT", "KDVORANI", "GELENMIKTAR", "SONTESLIMMIKTARI", "ODENENTUTAR"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { fieldLeft(); });

    WrappingRow* row = startCommandRow(QStringLiteral("Yeni"), QStringLiteral("Sil"));
    btn_ara = rowButton(row, "btn_ara", QStringLiteral("Arama Ctrl+F"), [this] { AramaClick(); });
    SpeedButton3 = rowButton(row, "SpeedButton3", QStringLiteral("Kopyasını Oluştur"), [this] { SpeedButton3Click(); });
    btn_fasoncari = rowButton(row, "btn_fasoncari", QStringLiteral("Fason Cari"), [this] { FasonCariClick(); });
    btn_tedarikci = rowButton(row, "btn_tedarikci", QStringLiteral("Tedarikçi Cari"), [this] { TedarikciClick(); });
    btn_verilen = rowButton(row, "btn_verilen", QStringLiteral("Verilen Ürün"), [this] { VerilenUrunClick(); });
    btn_alinan = rowButton(row, "btn_alinan", QStringLiteral("Alınan Ürün"), [this] { AlinanUrunClick(); });
    row->addWidget(addPrintCommands(row->parentWidget()));
    finishCommandRow(row, kRowLocked);
    if (grid) grid->setMinimumHeight(160);

    connect(Arama1, &QAction::triggered, this, [this] { AramaClick(); });
    followLock(kRowLocked, kRowOpen, true, {btn_yeni, btn_sil, btn_ara},
               {btn_fasoncari, btn_tedarikci, btn_verilen, btn_alinan});
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_fason::~Tfrm_fason() = default;

Subcontracting Tfrm_fason::book() const
{
    Subcontracting jobs(m_session.db, m_session.ctx);
    jobs.setCashBox(m_cashBox);
    return jobs;
}

void Tfrm_fason::fieldLeft()
{
    if (m_filling || isRecordLocked()) return;
    RecordValues job = shownValues();
    Subcontracting::recompute(job, m_record, QDate::currentDate());
    fill(job);
}

RecordOutcome Tfrm_fason::newRecord()
{
    return startNew([this] { return book().newJob(); }, [this] { FasonCariClick(); });
}

RecordOutcome Tfrm_fason::saveRecord(bool)
{
    return saveAsked(kSaveQuestion, [this](RecordValues& job) {
        Subcontracting::recompute(job, m_record, QDate::currentDate());
        return shell::withCashBox(
            *this, cashbank::CashBoxes::kChooseBox,
            [this](const cashbank::PickedCashBox& box) {
                m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
            },
            [&] { return book().save(job); });
    });
}

bool Tfrm_fason::AramaClick()
{
    if (!isRecordLocked()) return false;
    return showFound(search(subcontractingPickerDefinition(), QStringLiteral("Tfrm_fason_ara")));
}

bool Tfrm_fason::SpeedButton3Click()
{
    if (!rights().has(shell::Right::OZELYETKI4)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:ozel4)"));
        return false;
    }
    return copyShown([this](qint64 key) { return book().copy(key); });
}

bool Tfrm_fason::FasonCariClick()
{
    return pickAccountFor(QStringLiteral("FASON CARİ ARAMA"), [this](const accounts::AccountPick& card) {
        return takeAccount(card.carikod, card.firmaAdi, false);
    });
}

bool Tfrm_fason::TedarikciClick()
{
    return pickAccountFor(QStringLiteral("TEDARİKÇİ CARİ ARAMA"), [this](const accounts::AccountPick& card) {
        return takeAccount(card.carikod, card.firmaAdi, true);
    });
}

bool Tfrm_fason::takeAccount(const QString& carikod, const QString& title, bool supplier)
{
    if (supplier)
        return putAccount(QStringLiteral("TEDARIKCICARIKODU"), QStringLiteral("TEDARIKCICARIUNVAN"), carikod, title);
    return putAccount(QStringLiteral("FASONCARIKODU"), QStringLiteral("FASONCARIUNVAN"), carikod, title);
}

bool Tfrm_fason::VerilenUrunClick()
{
    return pickStockFor([this](qint64 key) { return takeStock(key, false); });
}

bool Tfrm_fason::AlinanUrunClick()
{
    return pickStockFor([this](qint64 key) { return takeStock(key, true); });
}

bool Tfrm_fason::takeStock(qint64 stockKey, bool received)
{
    if (received) return putStock(stockKey, QStringLiteral("ALINANURUNKODU"), QStringLiteral("ALINANURUNADI"));
    return putStock(stockKey, QStringLiteral("VERILENURUNKODU"), QStringLiteral("VERILENURUNADI"));
}

}  // namespace nor::production
