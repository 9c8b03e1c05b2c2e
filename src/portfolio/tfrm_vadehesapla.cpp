/*
 * Runs the dialog over one bordro, a numbered list of paper movements kept in the database.
 * Listele1Click loads its rows into m_rows and goes on to VadeHesapla1Click, which takes the
 * averages from today, fills the result boxes and passes the credit figures to `report`. Manual
 * entry switches m_bordro to a number of its own and mirrors m_rows in an editable model, where
 * each edit is written to the database and the model rebuilt from it. The constructor lists
 * nothing, so a listing has to be asked for. Closing the window clears the bordro.
 */
#include "tfrm_vadehesapla.h"

#include "amountformat.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "moneycards.h"
#include "moneyprints.h"
#include "paperreports.h"
#include "portfoliowords.h"
#include "reporterror.h"
#include "reportoutputs.h"
#include "reportpreviewwindow.h"
#include "rights.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::portfolio {
namespace {

QString dayText(const QDate& d)
{
    return d.isValid() ? displayformat::formatDate(d) : QString();
}

QString daysText(const std::optional<double>& days)
{
    return days ? displayformat::formatNumber(*days, QStringLiteral("#,##0.00")) : QString();
}

// An amount of one currency as a number, of several each with its currency.
QString amountsText(const DueDateSide& s)
{
    if (s.tutarlar.onlyTl()) return displayformat::formatAmount(s.tutar);
    return s.tutarlar.text(QStringLiteral("#,##0.00"), QStringLiteral("; "));
}

}  // namespace

Tfrm_vadehesapla::Tfrm_vadehesapla(shell::Session& session, Messages& messages, PaperType opener, QString number,
                                   QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_opener(opener),
      m_bordro(session.db, session.db.defaultTransaction(), session.ctx.aktifsirketkodu, std::move(number)),
      m_rows(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_weights(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setObjectName(QStringLiteral("Tfrm_vadehesapla"));
    setWindowTitle(QStringLiteral("Vade"));
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    const auto edit = [this](const char* name, bool readOnly = true) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    edt_bodrono = edit("edt_bodrono");
    // Wide enough for a whole bordro number: the time of day and the connection's number.
    edt_bodrono->setMinimumWidth(
        edt_bodrono->fontMetrics().horizontalAdvance(QStringLiteral("30.12.1899 00:00:00 /00000")) + 16);
    edt_kayit_sayisi = edit("edt_kayit_sayisi");
    edt_carikod1 = edit("edt_carikod1");
    edt_cariunvan = edit("edt_cariunvan");
    edt_milad1 = edit("edt_milad1");
    edt_milad1->hide();
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The chosen word decides both the picker that BitBtn1Click opens and the kind of exit that
    // BitBtn2Click asks for: kCiro means an account, the other a bank.
    ComboBox1->addItems({words::kCiro, words::kBanka});
    BitBtn1 = new QPushButton(QStringLiteral("..."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Numune Arama Yap"));
    BitBtn2 = new QPushButton(QStringLiteral("Evrakların Çıkışını Yap"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Bodro No"), this), 0, 0);
    head->addWidget(edt_bodrono, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Adet"), this), 0, 2);
    head->addWidget(edt_kayit_sayisi, 0, 3);
    head->addWidget(ComboBox1, 1, 0);
    lbl_carikart = new QLabel(QStringLiteral("Carı Kart"), this);
    head->addWidget(lbl_carikart, 1, 1);
    head->addWidget(edt_carikod1, 1, 2);
    head->addWidget(edt_cariunvan, 1, 3);
    head->addWidget(BitBtn1, 1, 4);
    head->addWidget(BitBtn2, 2, 3);

    QGridLayout* results = buildResultBoxes(this);
    auto* top = new QHBoxLayout;
    top->addLayout(head, 3);
    top->addLayout(results, 2);
    outer->addLayout(top);
    m_grid = new DataGrid(this);
    m_grid->setMessages(&messages);
    m_grid->setDataset(m_rows.get());
    const QList<std::pair<const char*, const char*>> captions{
        {"CARIKOD", "Carı Kod"},       {"CARIUNVAN", "Carı Ünvan"},
        {"ISLEMTURU", "İşlem Türü"},   {"ISLEMTARIHI", "İşlem Tarihi"},
        {"VADETARIHI", "Vade Tarihi"}, {"BORC", "Borc"},
        {"ALACAK", "Alacak"},          {"EVRAKNO", "Evrak No"},
        {"ACIKLAMA", "Acıklama"},      {"PARABIRIMI", "P.B"}};
    for (const auto& [column, caption] : captions)
        m_grid->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));

    // Manual entry types into a grid of its own, column for column the same.
    grd_elle = new QTableView(this);
    grd_elle->setObjectName(QStringLiteral("grd_elle"));
    m_manualModel = new QStandardItemModel(this);
    QStringList heads;
    // Headings follow the order of manualColumns(), not of `captions`. A column without an entry
    // in `captions` would add no heading and move the later ones a place to the left, so each
    // manual column needs one.
    for (const QString& column : Bordro::manualColumns())
        for (const auto& [name, caption] : captions)
            if (column == QLatin1String(name)) heads << QString::fromUtf8(caption);
    m_manualModel->setHorizontalHeaderLabels(heads);
    grd_elle->setModel(m_manualModel);
    grd_elle->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_elle->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_elle->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    auto* satirEkle = new QAction(QStringLiteral("Satır Ekle"), grd_elle);
    satirEkle->setObjectName(QStringLiteral("SatirEkle1"));
    satirEkle->setShortcut(QKeySequence(Qt::Key_Insert));
    satirEkle->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grd_elle->addAction(satirEkle);
    grd_elle->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(satirEkle, &QAction::triggered, this, [this] { SatirEkle1Click(); });
    // The model emits this for changes made by code as well as by typing; manualItemChanged()
    // tells them apart by m_fillingManual.
    connect(m_manualModel, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* item) { manualItemChanged(item); });
    m_movements = new QStackedWidget(this);
    m_movements->addWidget(m_grid);
    m_movements->addWidget(grd_elle);

    m_weightGrid = new DataGrid(this);
    m_weightGrid->setObjectName(QStringLiteral("grd_vadeler"));
    m_weightGrid->setMessages(&messages);
    m_weightGrid->setDataset(m_weights.get());
    tabs = new QTabWidget(this);
    tabs->addTab(m_movements, QStringLiteral("Hareketler"));
    tabs->addTab(m_weightGrid, QStringLiteral("Vadeler"));
    outer->addWidget(tabs, 1);

    const auto command = [this](const QString& text, const QKeySequence& key, std::function<void()> slot,
                                const char* name) {
        QAction* a = menuBar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
    };
    command(
        QStringLiteral("Vade Hesapla"), QKeySequence(Qt::Key_F5), [this] { VadeHesapla1Click(); }, "VadeHesapla1");
    command(
        QStringLiteral("Elle Vade Girişi"), {}, [this] { ElleVadeGirisi1Click(); }, "ElleVadeGirisi1");
    command(
        QStringLiteral("Listele"), {}, [this] { Listele1Click(); }, "Listele1");
    command(
        QStringLiteral("Excele Aktar"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExceleAktar1Click(); },
        "ExceleAktar1");
    command(
        QStringLiteral("Hareket Sil"), {}, [this] { HareketSil1Click(); }, "HareketSil1");
    QMenu* rapor = menuBar->addMenu(QStringLiteral("Rapor"));
    QAction* chooser = rapor->addAction(QStringLiteral("Raporlama"));
    chooser->setObjectName(QStringLiteral("Raporlama1"));
    connect(chooser, &QAction::triggered, this, [this] { Raporlama1Click(); });
    QAction* bodro = rapor->addAction(QStringLiteral("Bodro Çıkar"));
    bodro->setObjectName(QStringLiteral("BodroCikar1"));
    connect(bodro, &QAction::triggered, this, [this] { BodroCikar1Click(); });
    command(
        QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); }, "Kapat1");
    // exec() blocks until the preview is closed, so the print, whose report the preview holds by
    // pointer, stays alive long enough in BodroCikar1Click.
    showPrint = [this](cashbank::MoneyPrint& print) {
        ReportPreviewWindow preview(print.report.prepare(), &print.report, m_messages, this);
        preview.exec();
    };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Taken from m_bordro because the parameter has been moved from. The number is kept apart
    // since manual entry gives m_bordro another one, and done() still has to clear the rows under
    // this one.
    m_paperNumber = m_bordro.number();
    edt_bodrono->setText(m_bordro.number());
    edt_milad1->setText(displayformat::formatDate(QDate::currentDate()));
    resize(900, 560);
}

// The datasets are destroyed with the members, before the base class deletes the child grids, so
// the grids have to let go of them here.
Tfrm_vadehesapla::~Tfrm_vadehesapla()
{
    m_grid->setDataset(nullptr);
    m_weightGrid->setDataset(nullptr);
}

// Turns two kinds of exception into a message and false: a refusal by the rules is a warning, a
// database failure an error. Others pass through, which is why BodroCikar1Click catches
// ReportError itself.
bool Tfrm_vadehesapla::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const cashbank::MoneyRefusal& refusal) {
        m_messages.warning(refusal.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

// Returns the result of the calculation, not of the listing: an empty bordro lists without error
// and still gives false. Methods here that list after a change therefore ignore it.
bool Tfrm_vadehesapla::Listele1Click()
{
    if (!guarded([this] {
            m_bordro.list().openIn(*m_rows);
            m_rows->fetchAll();
            m_rows->last();
            edt_kayit_sayisi->setText(QString::number(m_rows->rowCount()));
        }))
        return false;
    // Has to follow the reload, as the model is copied from m_rows, and comes before the
    // calculation so that an emptied bordro also empties the grid.
    if (m_manual) fillManualGrid();
    return VadeHesapla1Click();
}

// Checks the rows last listed for emptiness, but the figures and weights come from m_bordro, not
// from m_rows. The boxes are written after both queries have succeeded, so a failure leaves the
// old figures whole.
bool Tfrm_vadehesapla::VadeHesapla1Click()
{
    // An empty bordro leaves the figures as they were.
    if (m_rows->isEmpty()) return false;
    DueDateAverages a;
    if (!guarded([&] {
            a = m_bordro.figures(QDate::currentDate());
            m_bordro.weights(QDate::currentDate()).openIn(*m_weights);
            m_weights->fetchAll();
        }))
        return false;
    showAverages(a);
    if (!a.bakiyeOrtalama) m_messages.warning(DueDateAverage::kZeroBalance);
    // Passes on the credit side alone, with the number of listed rows. A credit side without
    // movements has no average days and is given as 0.0 days.
    if (report)
        report(PaperReports::averageTexts({a.alacak.tutar, a.alacak.tutarlar, a.alacak.gun.value_or(0.0),
                                           a.alacak.tarih, static_cast<qint64>(m_rows->rowCount())}));
    return true;
}

// Without a balance average the plain balance is shown and its day and date are emptied, so no
// figure of an earlier run is left beside the new ones.
void Tfrm_vadehesapla::showAverages(const DueDateAverages& a)
{
    const auto side = [](const DueDateSide& s, QLineEdit* tutar, QLineEdit* gun, QLineEdit* tarih) {
        tutar->setText(amountsText(s));
        gun->setText(daysText(s.gun));
        // A side without movements has no average: its day and date stay empty.
        tarih->setText(s.gun ? dayText(s.tarih) : QString());
    };
    side(a.borc, edt_tborc, edt_bortgun, edt_borttarih);
    side(a.alacak, edt_talacak, edt_aortgun, edt_aorttarih);
    edt_tbakiye->setText(a.bakiyeOrtalama ? amountsText(*a.bakiyeOrtalama) : displayformat::formatAmount(a.bakiye));
    edt_bakortgun->setText(a.bakiyeOrtalama ? daysText(a.bakiyeOrtalama->gun) : QString());
    edt_bakorttarih->setText(a.bakiyeOrtalama ? dayText(a.bakiyeOrtalama->tarih) : QString());
}

bool Tfrm_vadehesapla::HareketSil1Click()
{
    if (m_rows->isEmpty()) return false;
    // The manual grid keeps its own selection, so its row is carried over to m_rows, which has the
    // rows in the same order. With nothing chosen the last row is taken: of 3 rows, index 2.
    if (m_manual) {
        // The row chosen in the manual grid.
        const int row = grd_elle->currentIndex().isValid() ? grd_elle->currentIndex().row() : m_rows->rowCount() - 1;
        m_rows->setCurrentRow(row);
    }
    const qint64 key = m_rows->value(QStringLiteral("KAYITNO")).toLongLong();
    if (!guarded([&] { m_bordro.remove(key); })) return false;
    // The result is ignored: removing the last remaining row leaves an empty bordro, for which
    // Listele1Click gives false although the removal worked. The figures then stay as they were.
    Listele1Click();
    return true;
}

// The flag and the number have to be set before Listele1Click, which reads the rows under the new
// number and fills the manual grid only in manual mode. The exit controls are hidden, and nothing
// here switches back, so the window stays in manual mode until it closes.
bool Tfrm_vadehesapla::ElleVadeGirisi1Click()
{
    m_manual = true;
    m_bordro.setNumber(Bordro::kManualNumber);
    edt_bodrono->setText(Bordro::kManualNumber);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboBox1, lbl_carikart, edt_carikod1, edt_cariunvan, BitBtn1, BitBtn2})
        w->hide();
    m_movements->setCurrentWidget(grd_elle);
    tabs->setCurrentIndex(0);
    Listele1Click();
    grd_elle->setFocus();
    return true;
}

void Tfrm_vadehesapla::fillManualGrid()
{
    // While this is set manualItemChanged() ignores the model's signals; otherwise a rebuild could
    // be taken for typing and written back to the database.
    m_fillingManual = true;
    m_manualModel->removeRows(0, m_manualModel->rowCount());
    const QStringList& columns = Bordro::manualColumns();
    for (int r = 0; r < m_rows->rowCount(); ++r) {
        QList<QStandardItem*> items;
        for (const QString& column : columns) {
            const int c = m_rows->fieldIndex(column);
            auto* item = new QStandardItem(c < 0 ? QString() : m_rows->displayText(r, c));
            item->setData(m_rows->value(r, m_rows->fieldIndex(QStringLiteral("KAYITNO"))), Qt::UserRole);
            items << item;
        }
        m_manualModel->appendRow(items);
    }
    m_fillingManual = false;
}

// Does nothing outside manual mode. The new row is stored first and appears through the listing,
// not by adding to the model; then the last row of the grid becomes current.
bool Tfrm_vadehesapla::SatirEkle1Click()
{
    if (!m_manual) return false;
    if (!guarded([this] { (void)m_bordro.addManual(QDate::currentDate()); })) return false;
    Listele1Click();
    const QModelIndex last = m_manualModel->index(m_manualModel->rowCount() - 1, 0);
    grd_elle->setCurrentIndex(last);
    return true;
}

// `row` indexes m_rows as well as the grid, so both have to be in the same order; the KAYITNO
// found there names the record to change. The averages are not recalculated here: that waits for
// Vade Hesapla.
bool Tfrm_vadehesapla::setManualCell(int row, const QString& column, const QString& text)
{
    if (!m_manual || row < 0 || row >= m_rows->rowCount()) return false;
    const qint64 key = m_rows->value(row, m_rows->fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    std::optional<QString> refusal;
    if (!guarded([&] { refusal = m_bordro.setCell(key, column, text); })) return false;
    if (refusal) m_messages.warning(*refusal);
    // The grid shows what is stored, refused or not.
    guarded([this] {
        m_bordro.list().openIn(*m_rows);
        m_rows->fetchAll();
    });
    fillManualGrid();
    return !refusal;
}

void Tfrm_vadehesapla::manualItemChanged(QStandardItem* item)
{
    if (m_fillingManual) return;
    // Row, column name and text are copied out now, because a rebuild deletes `item` and the
    // queued call must not refer to it.
    const int row = item->row();
    const QString column = Bordro::manualColumns().value(item->column());
    const QString text = item->text();
    // The grid is rebuilt after the write; leave the item's own signal first.
    QMetaObject::invokeMethod(
        this,
        [this, row, column, text] {
            setManualCell(row, column, text);
            // The rebuild has removed all rows and with them the current cell, so the same place
            // is looked up in the new model and typing can go on from there.
            grd_elle->setCurrentIndex(m_manualModel->index(row, Bordro::manualColumns().indexOf(column)));
        },
        Qt::QueuedConnection);
}

void Tfrm_vadehesapla::BitBtn1Click()
{
    const bool toAccount = ComboBox1->currentText() == words::kCiro;
    const auto& picker = toAccount ? pickAccount : pickBank;
    if (!picker) return;
    const std::optional<ExitParty> party = picker();
    if (!party) return;
    edt_carikod1->setText(party->code);
    edt_cariunvan->setText(party->name);
}

// Nothing is handed over until a party is named, `handOver` is set and the user has agreed. An
// unset `handOver` gives false without a message.
bool Tfrm_vadehesapla::BitBtn2Click()
{
    if (edt_carikod1->text().trimmed().isEmpty()) {
        m_messages.warning(Bordro::kNoParty);
        return false;
    }
    if (!handOver) return false;
    const bool cheque = m_opener == PaperType::Cheque;
    if (!m_messages.question(cheque ? QStringLiteral("Listedeki Çekleri Çıkış Yapmak İstiyormusunuz ? ")
                                    : QStringLiteral("Listedeki Senetleri Çıkış Yapmak İstiyormusunuz ? ")))
        return false;
    BordroHandOver done;
    if (!guarded([&] {
            // The second argument is true for a bank exit and false for an account (kCiro).
            done = handOver(ExitParty{edt_carikod1->text(), edt_cariunvan->text(), {}},
                            ComboBox1->currentText() != words::kCiro);
        }))
        return false;
    // Skipped papers are named first, even if the run was stopped. Skipping alone is no failure:
    // the closing message still follows and the result is true.
    if (!done.skipped.isEmpty())
        m_messages.warning(QStringLiteral("Çıkışı Yapılmayan Evraklar:\n") + done.skipped.join(QLatin1Char('\n')));
    if (done.stoppedBy) {
        m_messages.warning(*done.stoppedBy);
        return false;
    }
    m_messages.information(cheque ? QStringLiteral("Çek Çıkış İşlemi Tamamlandı")
                                  : QStringLiteral("Senet Çıkış İşlemi Tamamlandı"));
    return true;
}

bool Tfrm_vadehesapla::BodroCikar1Click()
{
    std::unique_ptr<cashbank::MoneyPrint> print;
    // The print takes its texts from the boxes, so it shows the credit figures last calculated and
    // the party last picked; before a calculation the figures are empty.
    const BordroPrintTexts texts{edt_carikod1->text(),  edt_cariunvan->text(), edt_talacak->text(),
                                 edt_aorttarih->text(), edt_aortgun->text(),   edt_kayit_sayisi->text()};
    try {
        if (!guarded([&] { print = m_bordro.print(m_session.ctx.programyolu, texts); })) return false;
    } catch (const ReportError& e) {
        // A layout missing from the program folder is told; nothing is printed.
        m_messages.error(e.message());
        return false;
    }
    if (showPrint) showPrint(*print);
    return true;
}

// Exports m_rows as last listed. An empty file name means no file came out, and gives false.
bool Tfrm_vadehesapla::ExceleAktar1Click()
{
    QString file;
    if (!guarded([&] { file = m_outputs->excelAktar2(*m_rows, windowTitle()); })) return false;
    return !file.isEmpty();
}

bool Tfrm_vadehesapla::Raporlama1Click()
{
    // The chooser is the cheque module's report right, whichever window opened the bordro.
    bool allowed = false;
    if (!guarded([&] {
            Database& db = m_session.db;
            allowed = shell::RightsService(db, db.defaultTransaction())
                          .load(m_session.ctx, QStringLiteral("cek"))
                          .has(shell::Right::RAPOR);
        }))
        return false;
    if (!allowed) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    bool shown = false;
    if (!guarded([&] { shown = m_outputs->rapor(m_bordro.list()); })) return false;
    return shown;
}

// Closing, Esc and the Kapat command all come through here, as QDialog routes them to done(). A
// failed clearing is told and the window closes all the same.
void Tfrm_vadehesapla::done(int result)
{
    // The bordro lives as long as its window, and so does one typed by hand.
    guarded([this] {
        m_bordro.clear();
        // In manual mode m_bordro stands for the typed rows, so the bordro the window was opened
        // with is cleared through a second object under the saved number.
        if (m_manual)
            Bordro(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu, m_paperNumber)
                .clear();
    });
    // Dropped so that nothing calculated after closing is passed on.
    report = nullptr;
    QDialog::done(result);
}

}  // namespace nor::portfolio
