#include "tfrm_uretimemri.h"

#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "headerform.h"
#include "messages.h"
#include "pickerwindow.h"
#include "productionreports.h"
#include "recipebook.h"
#include "recipepicker.h"
#include "requests/productionrequests.h"
#include "tfrm_stokadi_arama.h"
#include "windowbutton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::production {

using columns::ColumnType;
using columns::RecordValues;
using shell::RecordOutcome;
using Box = HeaderForm::Box;

namespace {

const QString kNewStatus = QStringLiteral("YENİ KAYIT ... BİLGİLERİ GİRİP SONRA KAYDETE BASINIZ. ");
const QString kChangeStatus =
    QStringLiteral("ŞİMDİ KAYDI DEĞİŞTİRME-DÜZENLEME İŞLEMİ YAPABİLİRSİNİZ.SONRA KAYDETE BASINIZ");
const QString kSaveQuestion = QStringLiteral("Bu Üretim Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kFinishFirst = QStringLiteral("Öncelikle Yeni veya Kayit Düzenleme-Değiştirme işlemini Tamamlayınız ");

// The line columns the planning computes; the user types into the others.
bool lineEditable(const QString& column)
{
    static const QStringList computed{QStringLiteral("ISTENENMIKTAR"), QStringLiteral("STOKKARSILANANMIKTAR"),
                                      QStringLiteral("EKSIKMIKTAR"), QStringLiteral("SONUCMIKTARI"),
                                      QStringLiteral("FIRETOPLAMI")};
    return !computed.contains(column);
}

QString cellText(const QVariant& v, ColumnType type)
{
    if (v.isNull()) return {};
    if (type == ColumnType::Number) return displayformat::formatNumber(v.toDouble(), QStringLiteral("#,##0.00"));
    if (type == ColumnType::Date) return displayformat::formatValue(v);
    return v.toString();
}

// The statuses of the list pages, in their order.
const QStringList& pageStatuses()
{
    static const QStringList s{QString(), ProductionOrders::kInProduction, ProductionOrders::kCompleted,
                               ProductionOrders::kAwaitingApproval};
    return s;
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_uretimemri::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("uretimemri");
    d.windowKey = QStringLiteral("uretimemri");
    d.caption = QStringLiteral("Üretim Emri");
    d.texts.saved = ProductionOrders::kSaved;
    d.texts.deleteQuestion =
        QStringLiteral("Bu Üretim Emrini Satırları ve Stok Hareketleriyle Birlikte Silmek İstiyormusunuz ? ");
    return d;
}

Tfrm_uretimemri::Tfrm_uretimemri(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session)
{
    setObjectName(QStringLiteral("Tfrm_uretimemri"));
    setDoneMessages(DoneMessages::StatusBar);

    auto* pages = new QTabWidget(panel);
    pages->setObjectName(QStringLiteral("PageControl2"));
    auto* general = new QWidget(pages);
    auto* more = new QWidget(pages);
    pages->addTab(general, QStringLiteral("Genel Bilgiler"));
    pages->addTab(more, QStringLiteral("Ek Bilgiler"));
    (new QVBoxLayout(panel))->addWidget(pages);
    panel->layout()->setContentsMargins(0, 0, 0, 0);

    const columns::TableRecords& h = ProductionOrders::headers();
    m_general = std::make_unique<HeaderForm>(h, general, 4);
    HeaderForm& g = *m_general;
    g.add(QStringLiteral("URETIMFISNO"), Box::Text);
    g.add(QStringLiteral("ISLEMTARIHI"), Box::Date);
    g.add(QStringLiteral("SONUC"), Box::List, ProductionOrders::statuses());
    g.add(QStringLiteral("URETIMACIKLAMA"), Box::Text);
    g.addAll({QStringLiteral("URUNKODU"), QStringLiteral("URUNADI"), QStringLiteral("URUNTURU"),
              QStringLiteral("URETIMASAMASI"), QStringLiteral("MARKA"), QStringLiteral("GRUPKODU")},
             Box::Text);
    g.add(QStringLiteral("ISTENENMIKTAR"), Box::Number);
    g.add(QStringLiteral("URETIMMIKTARI"), Box::Number);
    g.add(QStringLiteral("STOKKARSILANANMIKTAR"), Box::Number);
    g.add(QStringLiteral("EKSIKMIKTAR"), Box::Number);
    g.add(QStringLiteral("BIRIM"), Box::List, RecipeBook::units());
    g.add(QStringLiteral("KDV"), Box::Number);
    g.add(QStringLiteral("BIRIMFIYAT"), Box::Number);
    g.add(QStringLiteral("TUTAR"), Box::Total);
    g.add(QStringLiteral("KDVTUTARI"), Box::Total);
    g.add(QStringLiteral("RECETENO"), Box::Text);
    g.add(QStringLiteral("RECETEADI"), Box::Text);
    g.add(QStringLiteral("FIREMIKTARI"), Box::Number);
    g.add(QStringLiteral("FIRETURU"), Box::Fixed, {QStringLiteral("ADET"), QStringLiteral("YÜZDE")});
    g.add(QStringLiteral("MAKINAADI"), Box::Text);
    g.add(QStringLiteral("MAKINAMIKTARI"), Box::Number);
    g.add(QStringLiteral("MAKINAADETI"), Box::Total);
    g.add(QStringLiteral("TMAKINAMIKTARI"), Box::Total);
    g.add(QStringLiteral("BASLAMATARIHI"), Box::Date);
    g.add(QStringLiteral("BASLAMASAATI"), Box::Time);
    g.add(QStringLiteral("BITISTARIHI"), Box::Date);
    g.add(QStringLiteral("BITISSAATI"), Box::Time);
    g.addAll({QStringLiteral("URETIMEMRIVEREN"), QStringLiteral("URETIMSORUMLUSU"), QStringLiteral("URETIMEYERI"),
              QStringLiteral("URETIMTURU"), QStringLiteral("URETIMGRUPKODU"), QStringLiteral("URETIMOZELKOD"),
              QStringLiteral("ACIKLAMA")},
             Box::Text);

    m_more = std::make_unique<HeaderForm>(h, more, 4);
    HeaderForm& m = *m_more;
    m.add(QStringLiteral("DOVIZKURU"), Box::Number);
    m.add(QStringLiteral("DOVIZTUTARI"), Box::Number);
    m.add(QStringLiteral("PARABIRIMI"), Box::Fixed, RecipeBook::currencies());
    m.newRow();
    m.add(QStringLiteral("SIPARISNO"), Box::Text);
    m.add(QStringLiteral("SIPARISTARIHI"), Box::Date);
    m.add(QStringLiteral("SIPARISCARIKOD"), Box::Text);
    m.add(QStringLiteral("SIPARISCARIUNVAN"), Box::Text);
    m.add(QStringLiteral("URETENCARIKOD"), Box::Text);
    m.add(QStringLiteral("URETENCARIUNVAN"), Box::Text);
    m.newRow();
    m.add(QStringLiteral("AMBALAJSTOKKODU"), Box::Text);
    m.add(QStringLiteral("AMBALAJSTOKADI"), Box::Text);
    m.add(QStringLiteral("AMBALAKBIRIMMIKTARI"), Box::Number);
    m.add(QStringLiteral("TAMBALAJMIKTARI"), Box::Total);
    m.layout()->setRowStretch(10, 1);

    // Leaving the requested quantity or a size plans the order again.
    for (const char* c : {"ISTENENMIKTAR", "MAKINAMIKTARI", "AMBALAKBIRIMMIKTARI", "BIRIMFIYAT", "KDV"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { DBEdit15Exit(); });

    QStringList captions;
    const QStringList gridColumns = ProductionOrders::lineGridColumns();
    for (const QString& c : gridColumns) captions << ProductionOrders::lines().column(c)->caption;
    DBGrid1 = new shell::DocumentLineGrid(captions,
                                          {0, static_cast<int>(gridColumns.indexOf(QStringLiteral("BIRIMMIKTARI"))),
                                           static_cast<int>(gridColumns.indexOf(QStringLiteral("BIRIMFIYAT")))},
                                          this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMinimumHeight(150);
    DBGrid1->lineCount = [this] { return static_cast<int>(m_lines.size()); };
    DBGrid1->entryOpen = [this] { return !isRecordLocked(); };
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) { lineEdited(row, column); });

    const auto button = [this](const char* name, const QString& caption, auto slot) {
        return shell::addButton(this, QString::fromLatin1(name), caption, slot);
    };
    btn_yeni = button("btn_yeni", QStringLiteral("Yeni Kayit"), [this] { btn_yeniClick(); });
    btn_kaydet = button("btn_kaydet", QStringLiteral("Kaydet"), [this] { btn_kaydetClick(); });
    btn_degistir = button("btn_degistir", QStringLiteral("Değiştir"), [this] { btn_degistirClick(); });
    btn_iptal = button("btn_iptal", QStringLiteral("İptal"), [this] { btn_iptalClick(); });
    btn_sil = button("btn_sil", QStringLiteral("Kayit Sil"), [this] { btn_silClick(); });
    SpeedButton3 = button("SpeedButton3", QStringLiteral("Kopyasını Oluştur"), [this] { SpeedButton3Click(); });
    btn_uretimara = button("btn_uretimara", QStringLiteral("Üretim Kaydı Ara"), [this] { AramaClick(); });
    BitBtn2 = button("BitBtn2", QStringLiteral("Recete Arama"), [this] { BitBtn2Click(); });
    btn_recetebilgisi = button("btn_recetebilgisi", QStringLiteral("Recete Bilgisi"), [this] { ReceteBilgisiClick(); });
    btn_ur = button("btn_ur", QStringLiteral("Ü.R"), [this] { URClick(); });
    btn_ur->setToolTip(QStringLiteral("Ürün Recetesi"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Ürün Arama"), [this] { BitBtn6Click(); });
    btn_stokara = button("btn_stokara", QStringLiteral("Stok Ara"), [this] { StokAra1Click(); });
    btn_ambalajara =
        button("btn_ambalajara", QStringLiteral("Ambalaj Stok Arama"), [this] { AmbalajStokAramaClick(); });
    btn_satirsil = button("btn_satirsil", QStringLiteral("Satır Sil"), [this] { SatirSilClick(); });
    btn_ayarla = button("btn_ayarla", QStringLiteral("Stok Miktarına Göre Üretim Miktarını Ayarla"),
                        [this] { StokMiktarnaGoreAyarlaClick(); });
    btn_kapat = button("btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    linkWindow(btn_recetebilgisi, shell::RecipeWindowRequest::kWindowClass);
    linkWindow(btn_ur, shell::RecipeWindowRequest::kWindowClass);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {btn_yeni, btn_kaydet, btn_degistir, btn_iptal, btn_sil, SpeedButton3, btn_uretimara})
        bar->addWidget(b);
    bar->addStretch();
    for (QPushButton* b : {addPrintCommands(), btn_recetebilgisi, btn_ur, btn_kapat}) bar->addWidget(b);
    auto* picks = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn6, btn_stokara, btn_ambalajara, btn_satirsil, btn_ayarla})
        picks->addWidget(b);
    picks->addStretch();

    tabs_liste = new QTabBar(this);
    tabs_liste->setObjectName(QStringLiteral("tabs_liste"));
    for (const QString& t : {QStringLiteral("Tüm Üretim Emirleri"), QStringLiteral("Bekleyen Emirler"),
                             QStringLiteral("Tamamlanan Emirler"), QStringLiteral("Onay Bekleyenler")})
        tabs_liste->addTab(t);
    connect(tabs_liste, &QTabBar::tabBarClicked, this, [this](int page) { showPage(page); });

    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) {
        main->insertLayout(main->indexOf(panel), bar);
        main->insertLayout(main->indexOf(panel) + 1, picks);
        main->insertWidget(main->indexOf(panel) + 2, DBGrid1, 2);
        if (grid) main->insertWidget(main->indexOf(grid), tabs_liste);
    }
    if (grid) grid->setMinimumHeight(110);

    connect(Arama1, &QAction::triggered, this, [this] { AramaClick(); });
    // "Raporlar" → "Üretim Raporu": the report's own gate ("uretimraporu") decides.
    Raporlar1 = menuBar->addMenu(QStringLiteral("Raporlar"));
    Raporlar1->setObjectName(QStringLiteral("Raporlar1"));
    UretimRaporu1 = Raporlar1->addAction(QStringLiteral("Üretim Raporu"));
    linkWindow(UretimRaporu1, shell::ProductionReportRequest::kWindowClass,
               [] { return shell::WindowRequest(shell::ProductionReportRequest{}); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        for (QPushButton* b : {btn_uretimara, btn_yeni, btn_sil}) b->setEnabled(locked);
        for (QPushButton* b : {BitBtn2, BitBtn6, btn_stokara, btn_ambalajara, btn_satirsil, btn_ayarla})
            b->setEnabled(!locked);
        showLines();
    });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_uretimemri::~Tfrm_uretimemri() = default;

ProductionOrders Tfrm_uretimemri::orders() const
{
    return ProductionOrders(m_session.db, m_session.ctx);
}

QWidget* Tfrm_uretimemri::editor(const QString& column) const
{
    if (QWidget* w = m_general->editor(column)) return w;
    return m_more->editor(column);
}

void Tfrm_uretimemri::loadData()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    openList(startKey);
}

void Tfrm_uretimemri::openList(qint64 key)
{
    try {
        orders().list(pageStatuses().value(m_page)).openIn(dataset());
        HeaderForm::captionList(grid, ProductionOrders::headers());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

bool Tfrm_uretimemri::showPage(int page)
{
    if (page < 0 || page >= pageStatuses().size()) return false;
    if (!isRecordLocked()) {
        messages().warning(kFinishFirst);
        tabs_liste->setCurrentIndex(m_page);
        return false;
    }
    m_page = page;
    tabs_liste->setCurrentIndex(page);
    openList(m_header.key);
    return true;
}

void Tfrm_uretimemri::rowChanged()
{
    if (!isRecordLocked()) return;
    if (!hasRecord()) {
        fill({});
        m_lines.clear();
        showLines();
        return;
    }
    const RecordValues header = ProductionOrders::headers().fromDataset(dataset());
    fill(header);
    runReportingErrors(messages(), [&] { m_lines = orders().linesOf(header.key); });
    showLines();
}

void Tfrm_uretimemri::fill(const RecordValues& header)
{
    m_header = header;
    m_filling = true;
    m_general->fill(header);
    m_more->fill(header);
    m_filling = false;
}

void Tfrm_uretimemri::showLines()
{
    m_filling = true;
    const QStringList columns = ProductionOrders::lineGridColumns();
    const bool open = !isRecordLocked();
    DBGrid1->setRowCount(static_cast<int>(m_lines.size()) + (open ? 1 : 0));
    const int missing = static_cast<int>(columns.indexOf(QStringLiteral("EKSIKMIKTAR")));
    for (int row = 0; row < DBGrid1->rowCount(); ++row) {
        const RecordValues line = row < m_lines.size() ? m_lines.at(row) : RecordValues{};
        for (int col = 0; col < columns.size(); ++col) {
            const QString& c = columns.at(col);
            DBGrid1->put(row, col, cellText(line.values.value(c), ProductionOrders::lines().column(c)->type),
                         open && lineEditable(c));
        }
        // A requirement the stock does not cover shows its missing part in red.
        if (QTableWidgetItem* item = DBGrid1->item(row, missing)) {
            const bool short_ =
                line.number(QStringLiteral("ISTENENMIKTAR")) > line.number(QStringLiteral("STOKKARSILANANMIKTAR"));
            item->setForeground(short_ ? QBrush(Qt::red) : QBrush());
        }
    }
    m_filling = false;
}

void Tfrm_uretimemri::DBEdit15Exit()
{
    if (m_filling || isRecordLocked()) return;
    RecordValues header = m_general->readQuietly(m_more->readQuietly(m_header));
    runReportingErrors(messages(), [&] { orders().plan(header, m_lines); });
    fill(header);
    showLines();
}

void Tfrm_uretimemri::lineEdited(int row, int column)
{
    if (m_filling || isRecordLocked()) return;
    const QStringList columns = ProductionOrders::lineGridColumns();
    if (column < 0 || column >= columns.size()) return;
    const QString c = columns.at(column);
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text().trimmed() : QString();
    if (row >= m_lines.size()) {
        if (text.isEmpty()) return;
        m_lines << ProductionOrders::newLine(m_general->readQuietly(m_more->readQuietly(m_header)));
        m_lines.last().set(QStringLiteral("BIRIMMIKTARI"), 1.0);
        row = static_cast<int>(m_lines.size()) - 1;
    }
    RecordValues& line = m_lines[row];
    if (ProductionOrders::lines().column(c)->type == ColumnType::Number) {
        const std::optional<double> v = shell::DocumentLineGrid::typedNumber(item, messages());
        if (!v) {
            showLines();
            return;
        }
        line.set(c, text.isEmpty() ? QVariant() : QVariant(*v));
    } else {
        line.set(c, text.isEmpty() ? QVariant() : QVariant(text));
    }
    // A quantity per unit or a waste changed: the requirement and the cover follow.
    if (c == QLatin1String("BIRIMMIKTARI") || c == QLatin1String("FIREMIKTARI") || c == QLatin1String("FIRETURU") ||
        c == QLatin1String("STOKKODU")) {
        DBEdit15Exit();
        return;
    }
    showLines();
}

RecordOutcome Tfrm_uretimemri::newRecord()
{
    RecordValues header;
    if (!runReportingErrors(messages(), [&] { header = orders().newOrder(); })) return RecordOutcome::nothing();
    fill(header);
    m_lines.clear();
    showLines();
    statusBar->showMessage(kNewStatus);
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_uretimemri::saveRecord(bool)
{
    if (!savingByChange() && !messages().question(kSaveQuestion)) return RecordOutcome::nothing();
    std::optional<RecordValues> header = m_general->read(m_header, messages());
    if (!header) return RecordOutcome::nothing();
    header = m_more->read(*header, messages());
    if (!header) return RecordOutcome::nothing();
    return orders().save(*header, m_lines);
}

RecordOutcome Tfrm_uretimemri::removeRecord()
{
    return orders().remove(m_header.key);
}

bool Tfrm_uretimemri::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

QWidget* Tfrm_uretimemri::fieldControl(const QString& field)
{
    return editor(field);
}

void Tfrm_uretimemri::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void Tfrm_uretimemri::afterRemove(const RecordOutcome&)
{
    openList();
}

void Tfrm_uretimemri::afterChangeStarted()
{
    statusBar->showMessage(kChangeStatus);
    showLines();
}

void Tfrm_uretimemri::afterCancel()
{
    rowChanged();
}

std::optional<shell::NotesTarget> Tfrm_uretimemri::notesTarget()
{
    if (m_header.key <= 0 || !hasRecord()) return std::nullopt;
    return shell::NotesTarget{m_header.key, QStringLiteral("uretimemri"), m_header.text(QStringLiteral("URETIMFISNO")),
                              m_header.text(QStringLiteral("URETIMACIKLAMA"))};
}

bool Tfrm_uretimemri::SpeedButton3Click()
{
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord() || !mayRun(Command::New)) return false;
    RecordOutcome copied;
    if (!runReportingErrors(messages(), [&] { copied = orders().copy(m_header.key); })) return false;
    if (!report(copied)) return false;
    openList(copied.key);
    frame().ekraniac();
    afterChangeStarted();
    return true;
}

bool Tfrm_uretimemri::AramaClick()
{
    if (!isRecordLocked()) return false;
    shell::PickerWindow picker(m_session, messages(), orderPickerDefinition(), this);
    picker.setObjectName(QStringLiteral("Tfrm_uretimara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return false;
    const qint64 key = row->key.toLongLong();
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) {
        m_page = 0;
        tabs_liste->setCurrentIndex(0);
        openList(key);
    }
    return true;
}

std::optional<qint64> Tfrm_uretimemri::pickStock(const QString& type)
{
    stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
    if (!type.isEmpty()) picker.edt_stokturu->setText(type);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->key.toLongLong();
}

bool Tfrm_uretimemri::BitBtn2Click()
{
    if (isRecordLocked()) return false;
    const std::optional<qint64> key = pickRecipe(m_session, messages(), this);
    return key && takeRecipe(*key);
}

bool Tfrm_uretimemri::BitBtn6Click()
{
    if (isRecordLocked()) return false;
    const std::optional<qint64> key = pickStock({});
    return key && takeProduct(*key);
}

bool Tfrm_uretimemri::StokAra1Click()
{
    if (isRecordLocked()) return false;
    const std::optional<qint64> key = pickStock({});
    return key && takeComponent(*key, DBGrid1->currentRow());
}

bool Tfrm_uretimemri::AmbalajStokAramaClick()
{
    if (isRecordLocked()) return false;
    const std::optional<qint64> key = pickStock({});
    return key && takePackaging(*key);
}

bool Tfrm_uretimemri::takeRecipe(qint64 recipeKey)
{
    RecordValues header = m_general->readQuietly(m_more->readQuietly(m_header));
    RecordOutcome out;
    if (!runReportingErrors(messages(), [&] { out = orders().takeRecipe(recipeKey, header, m_lines); })) return false;
    fill(header);
    showLines();
    if (!out.done() && !out.message.isEmpty()) messages().warning(out.message);
    return out.done();
}

bool Tfrm_uretimemri::takeProduct(qint64 stockKey)
{
    RecordValues header = m_general->readQuietly(m_more->readQuietly(m_header));
    RecordOutcome out;
    if (!runReportingErrors(messages(), [&] { out = orders().takeProduct(stockKey, header, m_lines); })) return false;
    fill(header);
    showLines();
    if (!out.done() && !out.message.isEmpty()) messages().warning(out.message);
    return out.done();
}

bool Tfrm_uretimemri::takeComponent(qint64 stockKey, int row)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = RecipeBook(m_session.db, m_session.ctx).stockCard(stockKey); }) ||
        !card)
        return false;
    RecordValues header = m_general->readQuietly(m_more->readQuietly(m_header));
    if (row < 0 || row >= m_lines.size()) {
        m_lines << ProductionOrders::newLine(header);
        row = static_cast<int>(m_lines.size()) - 1;
    }
    RecordValues& line = m_lines[row];
    line.set(QStringLiteral("STOKKODU"), card->text(QStringLiteral("STOKNO")));
    line.set(QStringLiteral("STOKADI"), card->text(QStringLiteral("MALZEMEADI")));
    line.set(QStringLiteral("BIRIMMIKTARI"), 1.0);
    for (const char* c : {"BIRIM", "MARKA", "KDV", "PARABIRIMI", "GRUPKODU"})
        line.set(QLatin1String(c), card->values.value(QLatin1String(c)));
    runReportingErrors(messages(), [&] { orders().plan(header, m_lines); });
    fill(header);
    showLines();
    return true;
}

bool Tfrm_uretimemri::takePackaging(qint64 stockKey)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = RecipeBook(m_session.db, m_session.ctx).stockCard(stockKey); }) ||
        !card)
        return false;
    RecordValues header = m_general->readQuietly(m_more->readQuietly(m_header));
    header.set(QStringLiteral("AMBALAJSTOKKODU"), card->text(QStringLiteral("STOKNO")));
    header.set(QStringLiteral("AMBALAJSTOKADI"), card->text(QStringLiteral("MALZEMEADI")));
    header.set(QStringLiteral("AMBALAKBIRIMMIKTARI"), card->values.value(QStringLiteral("BIRIMCARPANI")));
    runReportingErrors(messages(), [&] { orders().plan(header, m_lines); });
    fill(header);
    return true;
}

bool Tfrm_uretimemri::ReceteBilgisiClick()
{
    return openWindow(shell::RecipeWindowRequest{m_general->readQuietly(m_header).text(QStringLiteral("RECETENO"))});
}

bool Tfrm_uretimemri::URClick()
{
    return openWindow(shell::RecipeWindowRequest{});
}

bool Tfrm_uretimemri::SatirSilClick()
{
    const int row = DBGrid1->currentRow();
    if (isRecordLocked() || row < 0 || row >= m_lines.size()) return false;
    m_lines.removeAt(row);
    showLines();
    return true;
}

bool Tfrm_uretimemri::StokMiktarnaGoreAyarlaClick()
{
    if (isRecordLocked()) return false;
    RecordValues header = m_general->readQuietly(m_more->readQuietly(m_header));
    RecordOutcome out;
    if (!runReportingErrors(messages(), [&] { out = orders().adjustToStock(DBGrid1->currentRow(), header, m_lines); }))
        return false;
    if (!out.done()) {
        if (!out.message.isEmpty()) messages().warning(out.message);
        return false;
    }
    fill(header);
    showLines();
    return true;
}

}  // namespace nor::production
