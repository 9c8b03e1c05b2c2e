#include "tfrm_isprogrami.h"

#include "accountpicker.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "recordframe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>

namespace nor::translation {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");
const QString kSaveQuestion = QStringLiteral("Bu İş Emri Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kNewText = QStringLiteral("YENİ SERVİS. BİLGİLERİ GİRİP KAYDETE BASINIZ.");
const QString kChangeText = QStringLiteral("SERVİS BİLGİLERİNİ DEĞİŞTİREBİLİRSİNİZ. SONRA KAYDETE BASINIZ.");
const QString kNewCustomer = QStringLiteral("YENİ");

/// Columns shown with date and time; the other date columns show the day.
const QStringList kDateTimeColumns = {QStringLiteral("ISLEMTARIHI")};

}  // namespace

shell::ModuleWindowDefinition Tfrm_isprogrami::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("isemri");
    d.windowKey = QStringLiteral("isemri");
    d.caption = QStringLiteral("İŞ EMRİ");
    d.gridLayoutFile = QStringLiteral("ISEMRITABLOAYAR.ini");
    d.texts.saveWhileLocked =
        QStringLiteral(" UYARI  İŞEMRİ KİLİTLİ .... Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
    d.texts.rowLocked =
        QStringLiteral("Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Tam Yetki Sahibi Yetkilidir.");
    d.texts.saved = QStringLiteral("SERVİS BİLGİLERİ BAŞARIYLA KAYDEDİLDİ.");
    d.texts.deleteQuestion = QStringLiteral("Bu İş Emrini Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_isprogrami::Tfrm_isprogrami(shell::Session& session, Messages& messages, shell::WorkOrderRequest request,
                                 QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session), m_request(std::move(request))
{
    setObjectName(QStringLiteral("Tfrm_isprogrami"));
    setDoneMessages(DoneMessages::StatusBar);
    resize(1200, 860);
    auto* layout = new QGridLayout(panel);
    int row = 0;
    int column = 0;
    const auto place = [&](const QString& label, QWidget* editor, int span = 1) {
        auto* caption = new QLabel(label, panel);
        caption->setBuddy(editor);
        layout->addWidget(caption, row, column * 2);
        layout->addWidget(editor, row, column * 2 + 1, 1, span * 2 - 1);
        column += span;
        if (column >= 3) {
            column = 0;
            ++row;
        }
    };
    const auto line = [&](const char* name, const QString& label, int span = 1) {
        auto* e = new QLineEdit(panel);
        const QString key = QString::fromLatin1(name);
        e->setObjectName(key);
        if (const columns::TableColumn* c = WorkOrders::records().column(key); c && c->width > 0)
            e->setMaxLength(c->width);
        m_editors.insert(key, e);
        place(label, e, span);
        return e;
    };
    const auto box = [&](const char* name, const QString& label, const QStringList& items) {
        auto* b = new QComboBox(panel);
        const QString key = QString::fromLatin1(name);
        b->setObjectName(key);
        b->setEditable(true);
        b->addItems(items);
        m_editors.insert(key, b);
        place(label, b);
        return b;
    };
    const auto memo = [&](const char* name, const QString& label) {
        auto* m = new QPlainTextEdit(panel);
        const QString key = QString::fromLatin1(name);
        m->setObjectName(key);
        m->setMaximumHeight(60);
        m_editors.insert(key, m);
        if (column != 0) {
            column = 0;
            ++row;
        }
        place(label, m, 3);
        return m;
    };
    line("KAYITNO", QStringLiteral("İş Emri No"))->setReadOnly(true);
    line("FISNO", QStringLiteral("Fiş No"))->setReadOnly(true);
    line("ISLEMTARIHI", QStringLiteral("İşlem Tarihi"))->setPlaceholderText(QStringLiteral("gg.aa.yyyy ss:dd"));
    line("CARIKOD", QStringLiteral("Firma Kodu"))->setReadOnly(true);
    line("CARIUNVAN", QStringLiteral("Müşteri"), 2);
    line("ADRES", QStringLiteral("Adres"), 2);
    line("TEL1", QStringLiteral("Telefon"));
    line("CEPTEL", QStringLiteral("Cep Tel"));
    line("MUSTERIEMAIL", QStringLiteral("E-Mail"));
    line("FIRMAYETKILISI", QStringLiteral("Firma Yetkilisi"));
    line("PERSONELKODU", QStringLiteral("Personel Kodu"))->setReadOnly(true);
    line("PERSONELADI", QStringLiteral("Personel"));
    line("ISTURU", QStringLiteral("İş Tanımı"));
    line("BASLAMATARIHI", QStringLiteral("Baş. Tarihi"));
    line("BITISTARIHI", QStringLiteral("Bitiş Tarihi"));
    line("VERILENGUNSAYISI", QStringLiteral("Verilen Gün"));
    line("GUNSAYISI", QStringLiteral("İş Günü"))->setReadOnly(true);
    box("SONUC", QStringLiteral("SONUC"), WorkOrders::states());
    box("DURUMU", QStringLiteral("DURUM"), WorkOrders::progress());
    box("GARANTIDURUMU", QStringLiteral("Garanti"), {QString(), QStringLiteral("E"), QStringLiteral("H")});
    line("URUNADI", QStringLiteral("Ürün"));
    line("MARKA", QStringLiteral("Marka"));
    line("MODEL", QStringLiteral("Model"));
    line("SERINO", QStringLiteral("Seri No"));
    line("EVRAKNO", QStringLiteral("Evrak No / Tarihi"))->setReadOnly(true);
    line("EVRAKKAYITTURU", QStringLiteral("Evrak Türü"))->setReadOnly(true);
    line("TOPLAMTUTAR", QStringLiteral("Genel Toplam"));
    memo("SIKAYET", QStringLiteral("SORUN - ŞİKAYET"));
    memo("COZUM", QStringLiteral("ÇÖZÜM"));
    memo("ACIKLAMA", QStringLiteral("Açıklama"));
    ++row;
    CheckBox1 = new QCheckBox(QStringLiteral("Yeni Müşteri"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1, row, 0, 1, 2);
    lbl_garanti = new QLabel(QStringLiteral("Garanti Kapsamında Ücretsiz"), this);
    lbl_garanti->setObjectName(QStringLiteral("lbl_garanti"));
    lbl_garanti->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbl_uyari = new QLabel(QStringLiteral("Uyarısı Var"), this);
    lbl_uyari->setObjectName(QStringLiteral("lbl_uyari"));
    lbl_uyari->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    layout->addWidget(lbl_garanti, row, 2, 1, 2);
    layout->addWidget(lbl_uyari, row, 4, 1, 2);
    lbl_garanti->hide();
    lbl_uyari->hide();

    QMenu* search = new QMenu(QStringLiteral("  Ara  "), this);
    MusteriAra1 = search->addAction(QStringLiteral("Müşteri Ara"));
    MusteriAra1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    PersonelAra1 = search->addAction(QStringLiteral("Personel Ara"));
    PersonelAra1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(MusteriAra1, &QAction::triggered, this, [this] { MusteriAra1Click(); });
    connect(PersonelAra1, &QAction::triggered, this, [this] { PersonelAra1Click(); });
    menuBar->insertMenu(Kapat1, search);
    QMenu* tools = new QMenu(QStringLiteral("İşlemler"), this);
    Tamamlandi1 = tools->addAction(QStringLiteral("Tamamlandı"));
    Tamamlandi1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    menuBar->insertMenu(Kapat1, tools);
    // The list's pop-up: the state commands.
    pm_liste = new QMenu(this);
    pm_liste->addAction(Tamamlandi1);
    Iptal2 = pm_liste->addAction(QStringLiteral("İptal"));
    Ertelendi1 = pm_liste->addAction(QStringLiteral("Ertelendi"));
    connect(Tamamlandi1, &QAction::triggered, this, [this] { setState(WorkOrders::kDone); });
    connect(Iptal2, &QAction::triggered, this, [this] { setState(WorkOrders::kCancelled); });
    connect(Ertelendi1, &QAction::triggered, this, [this] { setState(WorkOrders::kPostponed); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_liste->popup(grid->viewport()->mapToGlobal(at)); });
    // The pickers fill a new row; the state commands change a stored one.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this, search, tools](bool locked) {
        Tamamlandi1->setEnabled(locked);
        Iptal2->setEnabled(locked);
        Ertelendi1->setEnabled(locked);
        tools->menuAction()->setEnabled(locked);
        search->menuAction()->setEnabled(true);
    });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_isprogrami::~Tfrm_isprogrami() = default;

WorkOrders Tfrm_isprogrami::book() const
{
    return WorkOrders(m_session.db, m_session.ctx, rights());
}

void Tfrm_isprogrami::loadData()
{
    setWindowTitle(QStringLiteral("İŞ EMRİ") + QString(14, QLatin1Char(' ')) + QStringLiteral("N O R E L S A") +
                   QString(14, QLatin1Char(' ')) + QStringLiteral("ŞİRKET : ") + m_session.ctx.aktifsirketkodu);
    openList();
    if (m_request.listAccount.isEmpty()) setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_isprogrami::openList(qint64 key)
{
    try {
        book().list(m_request).openIn(dataset());
        dataset().fetchAll();
        statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(dataset().rowCount()));
        // The list's headings as the page names the columns.
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("K.No"));
            for (const columns::TableColumn& c : WorkOrders::records().columns()) model->setCaption(c.name, c.caption);
        }
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void Tfrm_isprogrami::rowChanged()
{
    if (!isRecordLocked()) return;
    if (!hasRecord()) {
        fill({});
        return;
    }
    fill(WorkOrders::records().fromDataset(dataset()));
}

void Tfrm_isprogrami::showFlags(const RecordValues& row)
{
    lbl_garanti->setVisible(row.text(QStringLiteral("GARANTIDURUMU")) == QLatin1String("E"));
    lbl_uyari->setVisible(row.text(QStringLiteral("MODULUYARISI")) == QLatin1String("E"));
}

void Tfrm_isprogrami::fill(const RecordValues& row)
{
    m_row = row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant v = it.key() == QLatin1String("KAYITNO") ? QVariant(row.key) : row.values.value(it.key());
        QString text;
        const columns::TableColumn* c = WorkOrders::records().column(it.key());
        if (c && c->type == columns::ColumnType::Date) {
            const QDateTime when = v.toDateTime();
            text = when.isValid() ? when.toString(kDateTimeColumns.contains(it.key()) ? kDateTimeFormat : kDateFormat)
                                  : QString();
        } else if (c && c->type == columns::ColumnType::Number) {
            text = v.isNull() ? QString()
                              : QString::number(v.toDouble(), 'f', v.toDouble() == qRound(v.toDouble()) ? 0 : 2);
        } else if (it.key() == QLatin1String("KAYITNO")) {
            text = row.key > 0 ? QString::number(row.key) : QString();
        } else {
            text = v.toString();
        }
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentText(text);
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) m->setPlainText(text);
    }
    showFlags(row);
}

RecordValues Tfrm_isprogrami::readControls() const
{
    RecordValues r = m_row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = WorkOrders::records().column(it.key());
        if (!c) continue;
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) text = e->text();
        if (auto* b = qobject_cast<QComboBox*>(it.value())) text = b->currentText();
        if (auto* m = qobject_cast<QPlainTextEdit*>(it.value())) text = m->toPlainText();
        text = text.trimmed();
        if (c->type == columns::ColumnType::Date) {
            QDateTime when = QDateTime::fromString(text, kDateTimeFormat);
            if (!when.isValid()) when = QDateTime(QDate::fromString(text, kDateFormat), QTime(0, 0));
            r.set(it.key(), when.isValid() ? QVariant(when) : QVariant());
        } else if (c->type == columns::ColumnType::Number) {
            bool ok = false;
            const double n = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            r.set(it.key(), ok ? QVariant(n) : QVariant());
        } else {
            r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return r;
}

std::optional<PickedCard> Tfrm_isprogrami::pick(const QString& caption, const QString& code, const QString& kind)
{
    if (pickCard) return pickCard(caption, code, kind);
    accounts::AccountPickRequest request;
    request.caption = caption;
    request.carikod = code;
    request.kayitturu = kind;
    const auto chosen = accounts::pickAccount(m_session, messages(), this, request);
    if (!chosen) return std::nullopt;
    PickedCard card{chosen->carikod, chosen->firmaAdi, {}};
    for (const char* column : {"TEL1", "CEP_TEL", "ADRES", "IL", "ILCE", "E_MAIL", "YETKILI1"})
        card.values.insert(QString::fromLatin1(column), chosen->row.value(QString::fromLatin1(column)));
    return card;
}

bool Tfrm_isprogrami::MusteriAra1Click()
{
    if (isRecordLocked() && !hasRecord()) return false;
    const auto card = pick(QStringLiteral("PROGRAM YAPILACAK MÜŞTERİ ARAMA"), m_request.listAccount, {});
    if (!card) return false;
    // A stored row is opened for change first.
    if (isRecordLocked() && !btn_degistirClick()) return false;
    RecordValues r = readControls();
    r.set(QStringLiteral("CARIKOD"), card->carikod);
    r.set(QStringLiteral("CARIUNVAN"), card->firmaAdi);
    r.set(QStringLiteral("TEL1"), card->values.value(QStringLiteral("TEL1")));
    r.set(QStringLiteral("CEPTEL"), card->values.value(QStringLiteral("CEP_TEL")));
    r.set(QStringLiteral("ADRES"), card->values.value(QStringLiteral("ADRES")));
    r.set(QStringLiteral("MUSTERIIL"), card->values.value(QStringLiteral("IL")));
    r.set(QStringLiteral("MUSTERIILCE"), card->values.value(QStringLiteral("ILCE")));
    r.set(QStringLiteral("MUSTERIEMAIL"), card->values.value(QStringLiteral("E_MAIL")));
    r.set(QStringLiteral("FIRMAYETKILISI"), card->values.value(QStringLiteral("YETKILI1")));
    r.set(QStringLiteral("DURUMU"), QStringLiteral("BEKLİYOR"));
    fill(r);
    return true;
}

bool Tfrm_isprogrami::PersonelAra1Click()
{
    if (isRecordLocked() && !hasRecord()) return false;
    const auto card = pick(QStringLiteral("PERSONEL ARAMA"), {}, QStringLiteral("PERSONEL"));
    if (!card) return false;
    const bool fresh = isNewRecord();
    if (isRecordLocked() && !btn_degistirClick()) return false;
    RecordValues r = readControls();
    r.set(QStringLiteral("PERSONELKODU"), card->carikod);
    r.set(QStringLiteral("PERSONELADI"), card->firmaAdi);
    if (fresh) r.set(QStringLiteral("PERSONELSONUC1"), WorkOrders::kWaiting);
    r.set(QStringLiteral("DURUMU"), QStringLiteral("SERVİSTE"));
    fill(r);
    return true;
}

bool Tfrm_isprogrami::setState(const QString& state)
{
    if (!isRecordLocked() || !hasRecord()) return false;
    const qint64 key = m_row.key;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().setState(key, state); })) return false;
    openList(key);
    return outcome.done();
}

bool Tfrm_isprogrami::btn_yeniClick()
{
    if (!RecordWindow::btn_yeniClick()) return false;
    const bool preset = !m_request.carikod.isEmpty() || !m_request.cariunvan.isEmpty();
    if (!preset && !CheckBox1->isChecked()) MusteriAra1Click();
    statusBar->showMessage(kNewText);
    PersonelAra1Click();
    return true;
}

RecordOutcome Tfrm_isprogrami::newRecord()
{
    qint64 key = 0;
    if (!runReportingErrors(messages(), [&] { key = book().nextKey(); })) return RecordOutcome::nothing();
    RecordValues r = book().newWorkOrder(m_request, key);
    const bool preset = !m_request.carikod.isEmpty() || !m_request.cariunvan.isEmpty();
    if (!preset && CheckBox1->isChecked()) {
        r.set(QStringLiteral("CARIKOD"), kNewCustomer);
        r.set(QStringLiteral("CARIUNVAN"), QVariant());
    }
    fill(r);
    statusBar->showMessage(kNewText);
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_isprogrami::saveRecord(bool isNew)
{
    if (isNew && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    RecordValues row = readControls();
    const RecordOutcome outcome = book().save(row, isNew);
    if (outcome.done()) CheckBox1->setChecked(false);
    return outcome;
}

RecordOutcome Tfrm_isprogrami::removeRecord()
{
    return book().remove(m_row.key);
}

bool Tfrm_isprogrami::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool Tfrm_isprogrami::recordLocked()
{
    return hasRecord() && dataset().asString(QStringLiteral("KILIT")) == QLatin1String("E");
}

void Tfrm_isprogrami::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_isprogrami::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_isprogrami::afterChangeStarted()
{
    if (hasRecord()) {
        RecordValues r = WorkOrders::records().fromDataset(dataset());
        fill(r);
    }
    statusBar->showMessage(kChangeText);
}

void Tfrm_isprogrami::afterCancel()
{
    rowChanged();
}

}  // namespace nor::translation
