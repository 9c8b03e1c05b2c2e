#include "tfrm_fason.h"

#include "accountpicker.h"
#include "cashboxchoice.h"
#include "cashboxes.h"
#include "dataset.h"
#include "dberror.h"
#include "headerform.h"
#include "messages.h"
#include "pickerwindow.h"
#include "recipebook.h"
#include "rightsflags.h"
#include "tfrm_stokadi_arama.h"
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

const QString kLocked = QStringLiteral("KAYIT KİLİTLİ");
const QString kOpen = QStringLiteral("KAYIT DÜZENLE");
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
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.rightsModule = QStringLiteral("fason");
    d.ownRecords = true;
    return d;
}

shell::ModuleWindowDefinition Tfrm_fason::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("fason");
    d.windowKey = QStringLiteral("fason");
    d.caption = QStringLiteral("FAFON TAKİP");
    d.texts.saved = Subcontracting::kSaved;
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Fason Modülünde Tam Yetki Sahibi Yetkilidir.");
    d.texts.deleteQuestion =
        QStringLiteral("Bu Fason Kaydını Cari, Kasa ve Stok Hareketleriyle Birlikte Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_fason::Tfrm_fason(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(QStringLiteral("Tfrm_fason"));
    setDoneMessages(DoneMessages::StatusBar);
    const QString blanks(13, QLatin1Char(' '));
    setWindowTitle(QStringLiteral("FAFON TAKİP") + blanks + QStringLiteral("N O R E L S A") + blanks +
                   QStringLiteral("ŞİRKET : ") + session.ctx.aktifsirketkodu);

    auto* pages = new QTabWidget(panel);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* general = new QWidget(pages);
    auto* more = new QWidget(pages);
    pages->addTab(general, QStringLiteral("Fason Bilgileri"));
    pages->addTab(more, QStringLiteral("Ek Bilgiler"));
    (new QVBoxLayout(panel))->addWidget(pages);
    panel->layout()->setContentsMargins(0, 0, 0, 0);

    const columns::TableRecords& t = Subcontracting::jobs();
    m_general = std::make_unique<HeaderForm>(t, general, 4);
    HeaderForm& g = *m_general;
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

    m_more = std::make_unique<HeaderForm>(t, more, 4);
    HeaderForm& m = *m_more;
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

    lbl_durum = new QLabel(kLocked, this);
    lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl_dugmeler"));
    // In a second line where the window is narrower than the bar (a 1280-pixel screen).
    auto* row = new WrappingRow(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    btn_yeni = button("btn_yeni", QStringLiteral("Yeni"), [this] { btn_yeniClick(); });
    btn_kaydet = button("btn_kaydet", QStringLiteral("Kaydet"), [this] { btn_kaydetClick(); });
    btn_degistir = button("btn_degistir", QStringLiteral("Değiştir"), [this] { btn_degistirClick(); });
    btn_iptal = button("btn_iptal", QStringLiteral("İptal"), [this] { btn_iptalClick(); });
    btn_sil = button("btn_sil", QStringLiteral("Sil"), [this] { btn_silClick(); });
    btn_ara = button("btn_ara", QStringLiteral("Arama Ctrl+F"), [this] { AramaClick(); });
    SpeedButton3 = button("SpeedButton3", QStringLiteral("Kopyasını Oluştur"), [this] { SpeedButton3Click(); });
    btn_fasoncari = button("btn_fasoncari", QStringLiteral("Fason Cari"), [this] { FasonCariClick(); });
    btn_tedarikci = button("btn_tedarikci", QStringLiteral("Tedarikçi Cari"), [this] { TedarikciClick(); });
    btn_verilen = button("btn_verilen", QStringLiteral("Verilen Ürün"), [this] { VerilenUrunClick(); });
    btn_alinan = button("btn_alinan", QStringLiteral("Alınan Ürün"), [this] { AlinanUrunClick(); });
    btn_kapat = button("btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    row->addWidget(lbl_durum);

    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->insertWidget(main->indexOf(panel), bar);
    if (grid) grid->setMinimumHeight(160);

    connect(Arama1, &QAction::triggered, this, [this] { AramaClick(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        lbl_durum->setText(locked ? kLocked : kOpen);
        lbl_durum->setStyleSheet(locked ? QStringLiteral("color: red;") : QString());
        for (QPushButton* b : {btn_yeni, btn_sil, btn_ara}) b->setEnabled(locked);
        for (QPushButton* b : {btn_fasoncari, btn_tedarikci, btn_verilen, btn_alinan}) b->setEnabled(!locked);
    });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_fason::~Tfrm_fason() = default;

Subcontracting Tfrm_fason::book() const
{
    Subcontracting jobs(m_session.db, m_session.ctx);
    jobs.setCashBox(m_cashBox);
    return jobs;
}

QWidget* Tfrm_fason::editor(const QString& column) const
{
    if (QWidget* w = m_general->editor(column)) return w;
    return m_more->editor(column);
}

void Tfrm_fason::loadData()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    openList(startKey);
}

void Tfrm_fason::openList(qint64 key)
{
    try {
        book().list(ownRecordsOnly()).openIn(dataset());
        HeaderForm::captionList(grid, Subcontracting::jobs());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_fason::rowChanged()
{
    if (!isRecordLocked()) return;
    fill(hasRecord() ? Subcontracting::jobs().fromDataset(dataset()) : RecordValues{});
}

void Tfrm_fason::fill(const RecordValues& job)
{
    m_job = job;
    m_filling = true;
    m_general->fill(job);
    m_more->fill(job);
    m_filling = false;
}

RecordValues Tfrm_fason::shownValues() const
{
    return m_general->readQuietly(m_more->readQuietly(m_job));
}

void Tfrm_fason::fieldLeft()
{
    if (m_filling || isRecordLocked()) return;
    RecordValues job = shownValues();
    Subcontracting::recompute(job, m_job, QDate::currentDate());
    fill(job);
}

RecordOutcome Tfrm_fason::newRecord()
{
    RecordValues job;
    if (!runReportingErrors(messages(), [&] { job = book().newJob(); })) return RecordOutcome::nothing();
    fill(job);
    FasonCariClick();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_fason::saveRecord(bool)
{
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    std::optional<RecordValues> job = m_general->read(m_job, messages());
    if (!job) return RecordOutcome::nothing();
    job = m_more->read(*job, messages());
    if (!job) return RecordOutcome::nothing();
    Subcontracting::recompute(*job, m_job, QDate::currentDate());
    return shell::withCashBox(
        *this, cashbank::CashBoxes::kChooseBox,
        [this](const cashbank::PickedCashBox& box) {
            m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
        },
        [&] { return book().save(*job); });
}

RecordOutcome Tfrm_fason::removeRecord()
{
    return book().remove(m_job.key);
}

bool Tfrm_fason::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_fason::recordLocked()
{
    return m_job.text(QStringLiteral("KILIT")) == QLatin1String("E");
}

QWidget* Tfrm_fason::fieldControl(const QString& field)
{
    return editor(field);
}

void Tfrm_fason::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_fason::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_fason::afterCancel()
{
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_fason::notesTarget()
{
    if (m_job.key <= 0 || !hasRecord()) return std::nullopt;
    return shell::NotesTarget{m_job.key, QStringLiteral("fason"), m_job.text(QStringLiteral("FASONCARIKODU")),
                              m_job.text(QStringLiteral("FASONCARIUNVAN"))};
}

bool Tfrm_fason::AramaClick()
{
    if (!isRecordLocked()) return false;
    shell::PickerWindow picker(m_session, messages(), subcontractingPickerDefinition(), this);
    picker.setObjectName(QStringLiteral("Tfrm_fason_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return false;
    const qint64 key = row->key.toLongLong();
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) openList(key);
    return true;
}

bool Tfrm_fason::SpeedButton3Click()
{
    if (!rights().has(shell::Right::OZELYETKI4)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:ozel4)"));
        return false;
    }
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord() || !mayRun(Command::New)) return false;
    RecordOutcome copied;
    if (!runReportingErrors(messages(), [&] { copied = book().copy(m_job.key); })) return false;
    if (!report(copied)) return false;
    openList(copied.key);
    return true;
}

bool Tfrm_fason::FasonCariClick()
{
    if (isRecordLocked()) return false;
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("FASON CARİ ARAMA");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    return card && takeAccount(card->carikod, card->firmaAdi, false);
}

bool Tfrm_fason::TedarikciClick()
{
    if (isRecordLocked()) return false;
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("TEDARİKÇİ CARİ ARAMA");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    return card && takeAccount(card->carikod, card->firmaAdi, true);
}

bool Tfrm_fason::takeAccount(const QString& carikod, const QString& title, bool supplier)
{
    if (isRecordLocked()) return false;
    RecordValues job = shownValues();
    job.set(supplier ? QStringLiteral("TEDARIKCICARIKODU") : QStringLiteral("FASONCARIKODU"), carikod);
    job.set(supplier ? QStringLiteral("TEDARIKCICARIUNVAN") : QStringLiteral("FASONCARIUNVAN"), title);
    fill(job);
    return true;
}

bool Tfrm_fason::VerilenUrunClick()
{
    if (isRecordLocked()) return false;
    stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
    const std::optional<shell::PickedRow> row = picker.pick();
    return row && takeStock(row->key.toLongLong(), false);
}

bool Tfrm_fason::AlinanUrunClick()
{
    if (isRecordLocked()) return false;
    stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
    const std::optional<shell::PickedRow> row = picker.pick();
    return row && takeStock(row->key.toLongLong(), true);
}

bool Tfrm_fason::takeStock(qint64 stockKey, bool received)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = RecipeBook(m_session.db, m_session.ctx).stockCard(stockKey); }) ||
        !card)
        return false;
    RecordValues job = shownValues();
    job.set(received ? QStringLiteral("ALINANURUNKODU") : QStringLiteral("VERILENURUNKODU"),
            card->text(QStringLiteral("STOKNO")));
    job.set(received ? QStringLiteral("ALINANURUNADI") : QStringLiteral("VERILENURUNADI"),
            card->text(QStringLiteral("MALZEMEADI")));
    fill(job);
    return true;
}

}  // namespace nor::production
