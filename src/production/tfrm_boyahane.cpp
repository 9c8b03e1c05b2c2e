#include "tfrm_boyahane.h"

#include "accountpicker.h"
#include "dataset.h"
#include "dberror.h"
#include "headerform.h"
#include "messages.h"
#include "recipebook.h"
#include "tfrm_stokadi_arama.h"
#include "wrappingrow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
const QString kSaveQuestion = QStringLiteral("Bu Boyahane Bilgilerini Kaydetmek İstiyormusunuz ? ");

}  // namespace

shell::ModuleWindowDefinition Tfrm_boyahane::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("boyahane");
    d.windowKey = QStringLiteral("boyahane");
    d.caption = QStringLiteral("BOYAHANE");
    d.texts.saved = DyeWorks::kSaved;
    d.texts.rowLocked = QStringLiteral(
        "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işlem için Boyahane Modülünde Tam Yetki Sahibi "
        "Yetkilidir.");
    d.texts.deleteQuestion = QStringLiteral("Bu Boyahane Kaydını Cari Hareketiyle Birlikte Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_boyahane::Tfrm_boyahane(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(QStringLiteral("Tfrm_boyahane"));
    setDoneMessages(DoneMessages::StatusBar);
    setWindowTitle(QStringLiteral("BOYAHANE") + QString(12, QLatin1Char(' ')) + QStringLiteral("N O R E L S A") +
                   QString(13, QLatin1Char(' ')) + QStringLiteral("ŞİRKET : ") + session.ctx.aktifsirketkodu);

    auto* groups = new QHBoxLayout(panel);
    groups->setContentsMargins(0, 0, 0, 0);
    auto* first = new QGroupBox(panel);
    auto* second = new QGroupBox(panel);
    groups->addWidget(first);
    groups->addWidget(second);

    const columns::TableRecords& t = DyeWorks::batches();
    m_first = std::make_unique<HeaderForm>(t, first, 2);
    HeaderForm& f = *m_first;
    f.add(QStringLiteral("FISNO"), Box::Text);
    f.add(QStringLiteral("KAYITTARIHI"), Box::Date);
    f.add(QStringLiteral("BOYAHANECARIKODU"), Box::Text)->setEnabled(false);
    f.add(QStringLiteral("BOYAHANECARIUNVAN"), Box::Text)->setEnabled(false);
    f.add(QStringLiteral("KUMASSTOKKODU"), Box::Text)->setEnabled(false);
    f.add(QStringLiteral("KUMASSTOKADI"), Box::Text)->setEnabled(false);
    f.add(QStringLiteral("KUMASCINSI"), Box::Text);
    f.add(QStringLiteral("BASKIACIKLAMA"), Box::Text);
    f.add(QStringLiteral("GIRISMIKTARI"), Box::Number);
    f.add(QStringLiteral("GIRISBIRIM"), Box::Fixed, DyeWorks::units());
    f.add(QStringLiteral("GIRISTARIHI"), Box::Date);
    f.add(QStringLiteral("CIKISMIKTARI"), Box::Number);
    f.add(QStringLiteral("CIKISBIRIM"), Box::Fixed, DyeWorks::units());
    f.add(QStringLiteral("CIKISTARIHI"), Box::Date);
    f.add(QStringLiteral("FIREMIKTARI"), Box::Total);

    m_second = std::make_unique<HeaderForm>(t, second, 2);
    HeaderForm& s = *m_second;
    s.add(QStringLiteral("EMRIVEREN"), Box::Text);
    s.add(QStringLiteral("KUMASCICARIKOD"), Box::Text)->setEnabled(false);
    s.add(QStringLiteral("KUMASCICARIUNVAN"), Box::Text)->setEnabled(false);
    s.add(QStringLiteral("HESAPSEKLI"), Box::Fixed, DyeWorks::priceBases());
    s.add(QStringLiteral("BIRIMFIYAT"), Box::Number);
    s.add(QStringLiteral("TOPLAMTUTAR"), Box::Total);
    s.add(QStringLiteral("KDVORANI"), Box::Number);
    s.add(QStringLiteral("KDVTUTARI"), Box::Total);
    s.add(QStringLiteral("GENELTOPLAM"), Box::Total);
    s.add(QStringLiteral("PARABIRIMI"), Box::Fixed, RecipeBook::currencies());
    s.add(QStringLiteral("BCH"), Box::Fixed, {QStringLiteral("E"), QStringLiteral("H")});
    s.add(QStringLiteral("SONUC"), Box::List, DyeWorks::results());
    s.add(QStringLiteral("KILIT"), Box::Fixed, {QStringLiteral("E"), QStringLiteral("H")});

    for (const char* c : {"GIRISMIKTARI", "CIKISMIKTARI", "BIRIMFIYAT", "KDVORANI"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { fieldLeft(); });
    if (auto* basis = qobject_cast<QComboBox*>(editor(QStringLiteral("HESAPSEKLI"))))
        connect(basis, &QComboBox::currentTextChanged, this, [this] { fieldLeft(); });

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
    SpeedButton3 = button("SpeedButton3", QStringLiteral("Kopyasını Oluştur"), [this] { SpeedButton3Click(); });
    btn_boyahane = button("btn_boyahane", QStringLiteral("Boyahane Arama"), [this] { BoyahaneAraClick(); });
    btn_kumasci = button("btn_kumasci", QStringLiteral("Kumaşcı Seç"), [this] { KumasciSecClick(); });
    btn_kumas = button("btn_kumas", QStringLiteral("Stoktan Kumaş Seç"), [this] { StoktanKumasSecClick(); });
    row->addWidget(addPrintCommands(bar));
    btn_kapat = button("btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    row->addWidget(lbl_durum);

    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->insertWidget(main->indexOf(panel), bar);
    if (grid) {
        grid->setMinimumHeight(160);
        // The list only shows: a change in it would pass by the save's checks and its posting.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        lbl_durum->setText(locked ? kLocked : kOpen);
        lbl_durum->setStyleSheet(locked ? QStringLiteral("color: red;") : QString());
        for (QPushButton* b : {btn_yeni, btn_sil}) b->setEnabled(locked);
        for (QPushButton* b : {btn_boyahane, btn_kumasci, btn_kumas}) b->setEnabled(!locked);
    });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_boyahane::~Tfrm_boyahane() = default;

DyeWorks Tfrm_boyahane::book() const
{
    return DyeWorks(m_session.db, m_session.ctx);
}

QWidget* Tfrm_boyahane::editor(const QString& column) const
{
    if (QWidget* w = m_first->editor(column)) return w;
    return m_second->editor(column);
}

void Tfrm_boyahane::loadData()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    openList(startKey);
}

void Tfrm_boyahane::openList(qint64 key)
{
    try {
        book().list(ownRecordsOnly()).openIn(dataset());
        HeaderForm::captionList(grid, DyeWorks::batches());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_boyahane::rowChanged()
{
    if (!isRecordLocked()) return;
    fill(hasRecord() ? DyeWorks::batches().fromDataset(dataset()) : RecordValues{});
}

void Tfrm_boyahane::fill(const RecordValues& batch)
{
    m_batch = batch;
    m_filling = true;
    m_first->fill(batch);
    m_second->fill(batch);
    m_filling = false;
}

RecordValues Tfrm_boyahane::shownValues() const
{
    return m_first->readQuietly(m_second->readQuietly(m_batch));
}

void Tfrm_boyahane::fieldLeft()
{
    if (m_filling || isRecordLocked()) return;
    RecordValues batch = shownValues();
    DyeWorks::recompute(batch);
    fill(batch);
}

RecordOutcome Tfrm_boyahane::newRecord()
{
    RecordValues batch;
    if (!runReportingErrors(messages(), [&] { batch = book().newBatch(); })) return RecordOutcome::nothing();
    fill(batch);
    BoyahaneAraClick();
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_boyahane::saveRecord(bool)
{
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    std::optional<RecordValues> batch = m_first->read(m_batch, messages());
    if (!batch) return RecordOutcome::nothing();
    batch = m_second->read(*batch, messages());
    if (!batch) return RecordOutcome::nothing();
    return book().save(*batch);
}

RecordOutcome Tfrm_boyahane::removeRecord()
{
    return book().remove(m_batch.key);
}

bool Tfrm_boyahane::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_boyahane::recordLocked()
{
    return m_batch.text(QStringLiteral("KILIT")) == QLatin1String("E");
}

QWidget* Tfrm_boyahane::fieldControl(const QString& field)
{
    return editor(field);
}

void Tfrm_boyahane::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_boyahane::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_boyahane::afterCancel()
{
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_boyahane::notesTarget()
{
    if (m_batch.key <= 0 || !hasRecord()) return std::nullopt;
    return shell::NotesTarget{m_batch.key, DyeWorks::kKind, m_batch.text(QStringLiteral("BOYAHANECARIKODU")),
                              m_batch.text(QStringLiteral("BOYAHANECARIUNVAN"))};
}

bool Tfrm_boyahane::SpeedButton3Click()
{
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord() || !mayRun(Command::New)) return false;
    RecordOutcome copied;
    if (!runReportingErrors(messages(), [&] { copied = book().copy(m_batch.key); })) return false;
    if (!report(copied)) return false;
    openList(copied.key);
    return true;
}

bool Tfrm_boyahane::BoyahaneAraClick()
{
    if (isRecordLocked()) return false;
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("BOYAHANE ARAMA");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    return card && takeAccount(card->carikod, card->firmaAdi, false);
}

bool Tfrm_boyahane::KumasciSecClick()
{
    if (isRecordLocked()) return false;
    accounts::AccountPickRequest request;
    request.caption = QStringLiteral("KUMAŞCI ARAMA");
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    return card && takeAccount(card->carikod, card->firmaAdi, true);
}

bool Tfrm_boyahane::takeAccount(const QString& carikod, const QString& title, bool fabricSupplier)
{
    if (isRecordLocked()) return false;
    RecordValues batch = shownValues();
    batch.set(fabricSupplier ? QStringLiteral("KUMASCICARIKOD") : QStringLiteral("BOYAHANECARIKODU"), carikod);
    batch.set(fabricSupplier ? QStringLiteral("KUMASCICARIUNVAN") : QStringLiteral("BOYAHANECARIUNVAN"), title);
    fill(batch);
    return true;
}

bool Tfrm_boyahane::StoktanKumasSecClick()
{
    if (isRecordLocked()) return false;
    stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
    const std::optional<shell::PickedRow> row = picker.pick();
    return row && takeStock(row->key.toLongLong());
}

bool Tfrm_boyahane::takeStock(qint64 stockKey)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = RecipeBook(m_session.db, m_session.ctx).stockCard(stockKey); }) ||
        !card)
        return false;
    RecordValues batch = shownValues();
    batch.set(QStringLiteral("KUMASSTOKKODU"), card->text(QStringLiteral("STOKNO")));
    batch.set(QStringLiteral("KUMASSTOKADI"), card->text(QStringLiteral("MALZEMEADI")));
    fill(batch);
    return true;
}

}  // namespace nor::production
