#include "tfrm_matbaa.h"

#include "accountpicker.h"
#include "dataset.h"
#include "dberror.h"
#include "headerform.h"
#include "messages.h"
#include "pickerwindow.h"
#include "wrappingrow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::production {

using columns::RecordValues;
using shell::RecordOutcome;
using Box = HeaderForm::Box;

namespace {

const QString kLocked = QStringLiteral("KAYIT KİLİTLİ");
const QString kOpen = QStringLiteral("KAYIT DÜZENLE");
const QString kSaveQuestion = QStringLiteral("Bu Sipariş Bilgilerini Kaydetmek İstiyormusunuz ? ");

}  // namespace

shell::PickerDefinition printingPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Matbaa-Basım Ara");
    d.table = QStringLiteral("MAATBAA");
    d.keyField = QStringLiteral("KAYITNO");
    const QString amount = QStringLiteral("#,##0.00");
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("KAYIT NO"), {}},
                 {QStringLiteral("SIPARISNO"), QStringLiteral("SİPARİŞ NO"), {}},
                 {QStringLiteral("SIPARISTARIHI"), QStringLiteral("SİPARİŞ TARİHİ"), {}},
                 {QStringLiteral("CARIKOD"), QStringLiteral("CARİ KOD"), {}},
                 {QStringLiteral("CARIUNVAN"), QStringLiteral("CARİ ÜNVAN"), {}},
                 {QStringLiteral("SIPARISCINSI"), QStringLiteral("SİPARİŞ CİNSİ"), {}},
                 {QStringLiteral("MIKTAR"), QStringLiteral("MİKTAR"), amount},
                 {QStringLiteral("FATURANO"), QStringLiteral("FATURA NO"), {}},
                 {QStringLiteral("CARIADRES"), QStringLiteral("CARİ ADRES"), {}},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), {}},
                 {QStringLiteral("OZELKOD"), QStringLiteral("ÖZEL KOD"), {}},
                 {QStringLiteral("ODEMESEKLI"), QStringLiteral("ÖDEME ŞEKLİ"), {}},
                 {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("SATIŞ TEMSİLCİSİ"), {}},
                 {QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), amount}};
    d.searchColumns = {QStringLiteral("CARIUNVAN"), QStringLiteral("FATURANO"),   QStringLiteral("CARIKOD"),
                       QStringLiteral("CARIADRES"), QStringLiteral("KAYITNO"),    QStringLiteral("ACIKLAMA"),
                       QStringLiteral("OZELKOD"),   QStringLiteral("ODEMESEKLI"), QStringLiteral("SATISTEMSILCISI")};
    d.searchColumn = QStringLiteral("CARIUNVAN");
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.rightsModule = QStringLiteral("matbaa");
    d.ownRecords = true;
    return d;
}

shell::ModuleWindowDefinition Tfrm_matbaa::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("matbaa");
    d.windowKey = QStringLiteral("matbaa");
    d.caption = QStringLiteral("Matbaa ve Basım Sektörü Modülü");
    d.texts.saved = PrintingOrders::kSaved;
    d.texts.deleteQuestion = QStringLiteral("Bu Sipariş Kaydını Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_matbaa::Tfrm_matbaa(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(QStringLiteral("Tfrm_matbaa"));
    setDoneMessages(DoneMessages::StatusBar);

    m_form = std::make_unique<HeaderForm>(PrintingOrders::orders(), panel, 5);
    HeaderForm& f = *m_form;
    f.add(QStringLiteral("SIPARISNO"), Box::Text);
    f.add(QStringLiteral("SIPARISTARIHI"), Box::Date);
    f.add(QStringLiteral("ARSIVNO"), Box::Text);
    f.add(QStringLiteral("FATURANO"), Box::Text);
    f.add(QStringLiteral("VADETARIHI"), Box::Date);
    for (const char* c : {"CARIKOD", "CARIUNVAN"}) f.add(QLatin1String(c), Box::Text)->setEnabled(false);
    f.addAll({QStringLiteral("CARIADRES"), QStringLiteral("VDAIRESINO"), QStringLiteral("TEL")}, Box::Text);
    for (const char* c : {"ARACICARIKOD", "ARACICARIUNVAN"}) f.add(QLatin1String(c), Box::Text)->setEnabled(false);
    f.add(QStringLiteral("ARACITEL"), Box::Text);
    f.addAll({QStringLiteral("SIPARISCINSI"), QStringLiteral("EBAT"), QStringLiteral("NUSHA"), QStringLiteral("KAGIT"),
              QStringLiteral("RENK"), QStringLiteral("CILTSEKLI"), QStringLiteral("DIGER")},
             Box::Text);
    f.add(QStringLiteral("MIKTAR"), Box::Number);
    f.addAll({QStringLiteral("SERI"), QStringLiteral("BASLANGICNO"), QStringLiteral("BITISNO")}, Box::Text);
    f.addAll({QStringLiteral("TUTAR"), QStringLiteral("MAALIYETTUTARI"), QStringLiteral("ARACITUTARI"),
              QStringLiteral("FATURATUTARI"), QStringLiteral("KARTUTARI")},
             Box::Number);
    f.add(QStringLiteral("ODEMESEKLI"), Box::List, PrintingOrders::paymentTypes());
    f.addAll({QStringLiteral("SATISTEMSILCISI"), QStringLiteral("OZELKOD"), QStringLiteral("ACIKLAMA"),
              QStringLiteral("GENELACIKLAMA")},
             Box::Text);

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
    btn_ara = button("btn_ara", QStringLiteral("Sipariş Ara"), [this] { SiparisAraClick(); });
    btn_musteri = button("btn_musteri", QStringLiteral("Müşteri Carı Kart Arama"), [this] { MusteriAraClick(); });
    btn_araci = button("btn_araci", QStringLiteral("Aracı Carı Kart Arama"), [this] { AraciAraClick(); });
    btn_cariyeait =
        button("btn_cariyeait", QStringLiteral("Bu Cariye Ait Tüm Siparişler"), [this] { BuCariyeAitClick(); });
    row->addWidget(addPrintCommands(bar));
    btn_kapat = button("btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    row->addWidget(lbl_durum);

    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->insertWidget(main->indexOf(panel), bar);
    if (grid) {
        grid->setMinimumHeight(160);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    connect(Arama1, &QAction::triggered, this, [this] { SiparisAraClick(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        lbl_durum->setText(locked ? kLocked : kOpen);
        for (QPushButton* b : {btn_yeni, btn_sil, btn_ara, btn_cariyeait}) b->setEnabled(locked);
        for (QPushButton* b : {btn_musteri, btn_araci}) b->setEnabled(!locked);
    });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_matbaa::~Tfrm_matbaa() = default;

PrintingOrders Tfrm_matbaa::book() const
{
    return PrintingOrders(m_session.db, m_session.ctx);
}

QWidget* Tfrm_matbaa::editor(const QString& column) const
{
    return m_form->editor(column);
}

void Tfrm_matbaa::loadData()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    openList();
}

void Tfrm_matbaa::openList(qint64 key, const QString& customer)
{
    try {
        book().list(ownRecordsOnly(), customer).openIn(dataset());
        HeaderForm::captionList(grid, PrintingOrders::orders());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_matbaa::rowChanged()
{
    if (!isRecordLocked()) return;
    fill(hasRecord() ? PrintingOrders::orders().fromDataset(dataset()) : RecordValues{});
}

void Tfrm_matbaa::fill(const RecordValues& order)
{
    m_order = order;
    m_form->fill(order);
}

RecordOutcome Tfrm_matbaa::newRecord()
{
    RecordValues order;
    if (!runReportingErrors(messages(), [&] { order = book().newOrder(); })) return RecordOutcome::nothing();
    fill(order);
    MusteriAraClick();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_matbaa::saveRecord(bool)
{
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    const std::optional<RecordValues> order = m_form->read(m_order, messages());
    if (!order) return RecordOutcome::nothing();
    return book().save(*order);
}

RecordOutcome Tfrm_matbaa::removeRecord()
{
    return book().remove(m_order.key);
}

bool Tfrm_matbaa::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

QWidget* Tfrm_matbaa::fieldControl(const QString& field)
{
    return editor(field);
}

void Tfrm_matbaa::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_matbaa::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_matbaa::afterCancel()
{
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_matbaa::notesTarget()
{
    if (m_order.key <= 0 || !hasRecord()) return std::nullopt;
    return shell::NotesTarget{m_order.key, QStringLiteral("Matbaa"), m_order.text(QStringLiteral("CARIKOD")),
                              m_order.text(QStringLiteral("CARIUNVAN"))};
}

bool Tfrm_matbaa::SiparisAraClick()
{
    if (!isRecordLocked()) return false;
    shell::PickerWindow picker(m_session, messages(), printingPickerDefinition(), this);
    picker.setObjectName(QStringLiteral("Tfrm_matbaa_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return false;
    const qint64 key = row->key.toLongLong();
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) openList(key);
    return true;
}

bool Tfrm_matbaa::BuCariyeAitClick()
{
    if (!isRecordLocked() || m_order.isBlank(QStringLiteral("CARIKOD"))) return false;
    openList(m_order.key, m_order.text(QStringLiteral("CARIKOD")));
    return true;
}

bool Tfrm_matbaa::MusteriAraClick()
{
    if (isRecordLocked()) return false;
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("Sipariş İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    return card && takeAccount(card->firmaKodu, false);
}

bool Tfrm_matbaa::AraciAraClick()
{
    if (isRecordLocked()) return false;
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("Sipariş İçin Müşteri-Firma Seciniz");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    return card && takeAccount(card->firmaKodu, true);
}

bool Tfrm_matbaa::takeAccount(qint64 firmaKodu, bool intermediary)
{
    if (isRecordLocked()) return false;
    RecordValues order = m_form->readQuietly(m_order);
    bool taken = false;
    if (!runReportingErrors(messages(), [&] { taken = book().takeAccount(order, firmaKodu, intermediary); }) || !taken)
        return false;
    fill(order);
    return true;
}

}  // namespace nor::production
