// The contract window's tools: the quick search, locking every contract,
// the copy of a contract, the contract's jobs in the work programme with
// the user's due reminders, the project drawings, the web pages of the gas
// companies and the rights help.

#include "contractbulkedit.h"
#include "contractpricing.h"
#include "contracttools.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentstockpick.h"
#include "exporttable.h"
#include "messages.h"
#include "picturefiles.h"
#include "recordframe.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/shellrequests.h"
#include "requests/translationrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_sozlesme.h"
#include "tfrm_webislemleri.h"
#include "urlopener.h"
#include "windowcommand.h"
#include "windowrules.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>

namespace nor::contracts {

using shell::Right;

const QString Tfrm_sozlesme::kIgdasAddress = QStringLiteral("https://www.igdas.istanbul");
const QString Tfrm_sozlesme::kBursaGazAddress = QStringLiteral("https://www.bursagaz.com.tr");

namespace {

// The refusals name the missing right in brackets, so the user can say which one to ask for.
const QString kNoNewRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.YeniKayıt)");
const QString kNoFullRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.TamYetki)");
const QString kNoExportRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.VeriVer)");
// Adding and showing a drawing both build its name from this prefix, the contract's key and the
// type. Changing it on one side would leave the stored drawings unfound.
const QString kDrawingPrefix = QStringLiteral("Prj");
// The list fills the type box and is also what drawingFile() accepts. The comparison there minds
// capitals, so a typed "dwg" does not count as "DWG".
const QStringList kDrawingTypes = {QStringLiteral("JPG"), QStringLiteral("DWG"), QStringLiteral("ZPD"),
                                   QStringLiteral("PDF"), QStringLiteral("BMP")};

// The name is set because findChild() looks buttons up by it. Without autoDefault, Enter in a
// dialog does not press the button by accident.
QPushButton* toolButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

/// Runs `action` on a double-click of the boxes it watches.
class DoubleClicks : public QObject {
public:
    // The parent owns the filter, so the callers may create it with new and keep no pointer; it
    // goes with the window.
    DoubleClicks(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}
    void watch(QWidget* box)
    {
        // In an editable combo box the mouse events reach the inner line edit and not the combo
        // itself, so both are watched.
        box->installEventFilter(this);
        if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit())
            list->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the double-click, so the line edit does not go on to select the
        // word under the mouse. Other events take their normal way.
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

QString boxText(const QWidget* box)
{
    // qobject_cast of a null pointer gives null, so a column without a box reads as empty text.
    // startDateLeft() relies on this when it looks boxes up without testing them.
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (const auto* b = qobject_cast<const QComboBox*>(box)) return b->currentText();
    return {};
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    // On a combo box that is not editable, setCurrentText() selects a matching item and otherwise
    // leaves the choice as it was. A null box is passed over.
    if (auto* b = qobject_cast<QComboBox*>(box)) b->setCurrentText(text);
}

}  // namespace

// Runs after the entry boxes, the picker buttons, pm_liste, Raporlar1 and btn_malzemelistesi
// exist, because it attaches to them. A field box or picker button that is not found is skipped,
// together with the tool that would stand beside it.
void Tfrm_sozlesme::buildFieldTools()
{
    // The radiator-sum switch and the boxes that offer what was stored before, on a double-click.
    if (QWidget* radiators = m_editors.value(QStringLiteral("RADTOPLAMA")))
        (new DoubleClicks(this, [this] { RadyatorToplaDblClick(); }))->watch(radiators);
    // The column is captured by copy, because the lambda outlives the loop variable; each box then
    // fills from its own column.
    for (const QString& column : ContractTools::distinctColumns())
        if (QWidget* box = m_editors.value(column))
            (new DoubleClicks(this, [this, column] { distinctValueInto(column); }))->watch(box);
    // The gas work's dates are checked as its start date is left.
    if (auto* start = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("ISEBASLAMATARIHI"))))
        connect(start, &QLineEdit::editingFinished, this, [this] { startDateLeft(); });

    // The second and third appliance beside the first one's picker.
    if (auto* first = findChild<QPushButton*>(QStringLiteral("btn_cihazara"))) {
        // Both buttons share one handler and differ in the column it fills: btn_cihazara2 writes
        // CIHAZADI2 and btn_cihazara3 writes CIHAZADI3.
        for (const auto& [name, column] : {std::pair{"btn_cihazara2", "CIHAZADI2"}, {"btn_cihazara3", "CIHAZADI3"}}) {
            const QString target = QString::fromLatin1(column);
            QWidget* box = m_editors.value(target);
            if (!box) continue;
            auto* b = toolButton(box->parentWidget(), name, QStringLiteral("..."));
            b->setToolTip(QStringLiteral("Cihaz Arama"));
            b->setFixedWidth(first->sizeHint().width());
            connect(b, &QPushButton::clicked, this, [this, target] { extraApplianceClick(target); });
            // The button goes beside its box, in the box's cell.
            for (QGridLayout* grid : box->parentWidget()->findChildren<QGridLayout*>()) {
                // Layouts can be nested, so several grids may turn up under the parent; indexOf()
                // gives -1 for those that do not hold the box itself.
                const int at = grid->indexOf(box);
                if (at < 0) continue;
                int r = 0, c = 0, rs = 0, cs = 0;
                // The position is read before removeWidget(), since afterwards the grid no longer
                // knows where the box stood.
                grid->getItemPosition(at, &r, &c, &rs, &cs);
                grid->removeWidget(box);
                auto* pair = new QHBoxLayout;
                pair->addWidget(box, 1);
                pair->addWidget(b);
                grid->addLayout(pair, r, c);
                break;
            }
            // The button was created long after the boxes and would otherwise come late in the tab
            // order; this puts it straight after its box.
            QWidget::setTabOrder(box, b);
            (target == QLatin1String("CIHAZADI2") ? btn_cihazara2 : btn_cihazara3) = b;
        }
    }

    // A new account card beside the customer's picker.
    if (auto* customer = findChild<QPushButton*>(QStringLiteral("btn_musteriara"))) {
        btn_yenicari = toolButton(customer->parentWidget(), "btn_yenicari", QStringLiteral("+"));
        btn_yenicari->setToolTip(QStringLiteral("Yeni Cari Kart Aç"));
        btn_yenicari->setFixedWidth(customer->sizeHint().width());
        // The button joins the grid that holds the customer's picker, found the same way as for
        // the appliances.
        for (QGridLayout* grid : customer->parentWidget()->findChildren<QGridLayout*>())
            if (grid->indexOf(customer) >= 0) grid->addWidget(btn_yenicari, 0, 10);
        QWidget::setTabOrder(btn_malzemelistesi, btn_yenicari);
        // It follows the entry panel's lock, as the customer's picker beside it does.
        connect(btn_yenicari, &QPushButton::clicked, this, [this] { YeniCariKartClick(); });
        m_customerControls << btn_yenicari;
    }

    // The list's pop-up: the grid layout and the export dialog; the workbook under "Raporlar".
    QMenu* special = pm_liste->addMenu(QStringLiteral("Özel İşlemler"));
    special->setObjectName(QStringLiteral("OzelIslemler1"));
    TabloAyarlariniKaydet1 = special->addAction(QStringLiteral("Tablo Ayarlarını Kaydet"));
    connect(TabloAyarlariniKaydet1, &QAction::triggered, this, [this] { saveGridLayout(); });
    TabloBilgileriniDisariVer1 = special->addAction(QStringLiteral("Tablo Bilgilerini Dışarı Ver"));
    connect(TabloBilgileriniDisariVer1, &QAction::triggered, this, [this] { TabloBilgileriniDisariVer1Click(); });
    TablodanExceleAktar1 = Raporlar1->addAction(QStringLiteral("Tablodan Excele Aktar"));
    connect(TablodanExceleAktar1, &QAction::triggered, this, [this] { TablodanExceleAktar1Click(); });
}

// Expects the panel "pnl_araclar", the first page of extras and the "Usta Bilgileri" page to have
// box layouts already, and the menus Islemler1 and Detaylar1 to exist. Most commands are given
// twice, as a button and as a menu entry, and both call the same click method, so the rights are
// checked in one place.
void Tfrm_sozlesme::buildToolCommands()
{
    // The copy and the quick search on the second row of the top bar.
    QWidget* second = findChild<QWidget*>(QStringLiteral("pnl_araclar"));
    auto* secondRow = qobject_cast<QBoxLayout*>(second->layout());
    btn_kopya = toolButton(second, "btn_kopya", QStringLiteral("Kopyasını Oluştur"));
    // Inserting at count() - 1 keeps the row's last item last. Successive inserts therefore appear
    // in the order of the calls: copy, quick search, material list.
    secondRow->insertWidget(secondRow->count() - 1, btn_kopya);
    connect(btn_kopya, &QPushButton::clicked, this, [this] { KopyasiniOlustur1Click(); });
    edt_hizliarama = new QLineEdit(second);
    edt_hizliarama->setObjectName(QStringLiteral("edt_hizliarama"));
    edt_hizliarama->setPlaceholderText(QStringLiteral("Hızlı Arama Yap"));
    edt_hizliarama->setToolTip(QStringLiteral("Hızlı Arama Yap"));
    edt_hizliarama->setMinimumWidth(240);
    secondRow->insertWidget(secondRow->count() - 1, edt_hizliarama);
    // textChanged comes with each letter, and also when the text is set from code, so the list is
    // opened again at each change without Enter.
    connect(edt_hizliarama, &QLineEdit::textChanged, this, [this](const QString& text) { quickSearch(text); });

    // The material list of the contract.
    btn_kriterhesabi = toolButton(second, "btn_kriterhesabi", QStringLiteral("Kriter Hesabı"));
    btn_kriterhesabi->setToolTip(QStringLiteral("Kriter Hesabı - Malzeme Listesi"));
    secondRow->insertWidget(secondRow->count() - 1, btn_kriterhesabi);
    linkWindow(btn_kriterhesabi, shell::MaterialListRequest::kWindowClass);
    connect(btn_kriterhesabi, &QPushButton::clicked, this, [this] { KriterHesabi1Click(); });
    // The button beside the customer follows the entry panel's lock, as the customer's picker does.
    connect(btn_malzemelistesi, &QPushButton::clicked, this, [this] { MalzemeListesi1Click(); });

    TumSozlesmeleriKilitle1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Tüm Sözleşmeleri Kilitle"), {},
                                                      [this] { TumSozlesmeleriKilitle1Click(); });

    // The contract's jobs: on "Ek Özellikler" and under "İşlemler"; their removal on "Usta Bilgileri".
    auto* extra = extras->widget(0);
    auto* extraColumn = qobject_cast<QBoxLayout*>(extra->layout());
    btn_isprogrami = toolButton(extra, "btn_isprogrami", QStringLiteral("İş Programı"));
    extraColumn->insertWidget(extraColumn->count() - 1, btn_isprogrami);
    IsProgrami1 =
        shell::addWindowCommand(this, Islemler1, QStringLiteral("İş Programı"), {}, [this] { IsProgrami1Click(); });
    linkWindow(IsProgrami1, shell::WorkOrderRequest::kWindowClass);
    linkWindow(btn_isprogrami, shell::WorkOrderRequest::kWindowClass);
    connect(btn_isprogrami, &QPushButton::clicked, this, [this] { IsProgrami1Click(); });
    // The page is found by its caption. If the tab is renamed here or where it is built, the
    // button for deleting the jobs is not created.
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) != QLatin1String("Usta Bilgileri")) continue;
        auto* page = qobject_cast<QBoxLayout*>(pages->widget(i)->layout());
        btn_isprogramisil = toolButton(pages->widget(i), "btn_isprogramisil",
                                       QStringLiteral("Bu Sözleşmenin İş Emrindeki İlgili Kayıtları Sil"));
        // The stretch after the button keeps it at its natural width instead of letting it fill
        // the page.
        auto* row = new QHBoxLayout;
        row->addWidget(btn_isprogramisil);
        row->addStretch(1);
        page->insertLayout(page->count() - 1, row);
        connect(btn_isprogramisil, &QPushButton::clicked, this, [this] { IsProgramiSil1Click(); });
    }

    // The project's notes and the contract's files.
    btn_projenotlari = toolButton(extra, "btn_projenotlari", QStringLiteral("Proje Aciklama - Notlar"));
    extraColumn->insertWidget(extraColumn->count() - 1, btn_projenotlari);
    ProjeNotlari1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Proje Acıklama-Notları"), {},
                                            [this] { ProjeNotlari1Click(); });
    linkWindow(ProjeNotlari1, shell::NotesWindowRequest::kWindowClass);
    linkWindow(btn_projenotlari, shell::NotesWindowRequest::kWindowClass);
    connect(btn_projenotlari, &QPushButton::clicked, this, [this] { ProjeNotlari1Click(); });
    DosyaYonetimi1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Dosya Yönetimi"), {},
                                             [this] { DosyaYonetimi1Click(); });
    linkWindow(DosyaYonetimi1, shell::AttachmentsWindowRequest::kWindowClass);

    // The project drawing of the contract, one file per type beside the program.
    auto* drawings = new QHBoxLayout;
    drawings->addWidget(new QLabel(QStringLiteral("Proje Çizimi"), extra));
    cmb_cizimturu = new QComboBox(extra);
    cmb_cizimturu->setObjectName(QStringLiteral("cmb_cizimturu"));
    // Being editable, the box can hold a text outside the list; drawingFile() tests for that
    // before it looks for a file.
    cmb_cizimturu->setEditable(true);
    cmb_cizimturu->addItems(kDrawingTypes);
    cmb_cizimturu->setCurrentText(QStringLiteral("DWG"));
    drawings->addWidget(cmb_cizimturu);
    btn_cizimekle = toolButton(extra, "btn_cizimekle", QStringLiteral("Ekle"));
    btn_cizimgoster = toolButton(extra, "btn_cizimgoster", QStringLiteral("Göster"));
    drawings->addWidget(btn_cizimekle);
    drawings->addWidget(btn_cizimgoster);
    extraColumn->insertLayout(extraColumn->count() - 1, drawings);
    linkWindow(btn_cizimekle, shell::PictureBrowserRequest::kWindowClass);
    connect(btn_cizimekle, &QPushButton::clicked, this, [this] { CizimEkleClick(); });
    connect(btn_cizimgoster, &QPushButton::clicked, this, [this] { CizimGosterClick(); });

    // "Toplu Değiştir": the same project values into every listed contract.
    auto* bulk = new QScrollArea(extras);
    bulk->setObjectName(QStringLiteral("TopluDegistir"));
    bulk->setWidgetResizable(true);
    auto* bulkPage = new QWidget(bulk);
    auto* bulkGrid = new QGridLayout(bulkPage);
    int row = 0;
    // The field list drives the page: a new entry there gets its label, its box and its place in
    // m_bulkBoxes without further work here.
    for (const ContractBulkEdit::Field& f : ContractBulkEdit::fields()) {
        QWidget* box = nullptr;
        if (f.column == QLatin1String("SONUC")) {
            auto* states = new QComboBox(bulkPage);
            // The blank entry comes first, so the state starts out as empty text, just as the line
            // edits do. Without it the first real state would be preselected and sent along with
            // the other values.
            states->addItems(QStringList{QString()} + ContractBook::states());
            box = states;
        } else {
            auto* text = new QLineEdit(bulkPage);
            if (f.kind == ContractBulkEdit::Field::Kind::Date) makeTypedBox(text);
            box = text;
        }
        box->setObjectName(QStringLiteral("edt_toplu_") + f.column);
        bulkGrid->addWidget(new QLabel(f.caption, bulkPage), row, 0);
        bulkGrid->addWidget(box, row, 1);
        // DegisiklikleriUygulaClick() collects the typed values from this map, so the key has to
        // be the column's name and not the caption.
        m_bulkBoxes.insert(f.column, box);
        ++row;
    }
    btn_degisikleriuygula = toolButton(bulkPage, "btn_degisikleriuygula", QStringLiteral("Değişikleri Uygula"));
    bulkGrid->addWidget(btn_degisikleriuygula, row, 0, 1, 2);
    bulk->setWidget(bulkPage);
    extras->addTab(bulk, QStringLiteral("Toplu Değiştir"));
    connect(btn_degisikleriuygula, &QPushButton::clicked, this, [this] { DegisiklikleriUygulaClick(); });
    SecilenleriDegistir1 = shell::addWindowCommand(
        this, Islemler1, QStringLiteral("Seçilenleri Değiştir"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
            // This command just brings the page to the front. The change itself tests the rights
            // again when its button is pressed, and there asks for EKISLEMYAP as well.
            if (!rights().has(Right::DEGISTIRME)) {
                messages().warning(shell::refusal::kNotAuthorised);
                return;
            }
            // The page is looked up by its object name, because the pointer to it is local to the
            // method that built it.
            extras->setCurrentWidget(findChild<QWidget*>(QStringLiteral("TopluDegistir")));
        });

    // "Detaylar": the outside helps and the rights help.
    IgdasWeb1 = shell::addWindowCommand(this, Detaylar1, QStringLiteral("İgdaş Web Sitesine Gir"), {},
                                        [this] { openWebPage(kIgdasAddress); });
    BursaGazWeb1 = shell::addWindowCommand(this, Detaylar1, QStringLiteral("BursaGaz Web Sitesine Gir"), {},
                                           [this] { openWebPage(kBursaGazAddress); });
    // The existing action is added, not a second one, so its shortcut, its enabled state and its
    // handler stay in one object.
    Detaylar1->addAction(HesapMakinesi1);
    WebIslemleri1 = shell::addWindowCommand(this, Detaylar1, QStringLiteral("Web İşlemleri"),
                                            QKeySequence(Qt::CTRL | Qt::Key_W), [this] {
                                                // The window lives on the stack: exec() returns when
                                                // it is closed, and it is destroyed right after.
                                                shell::Tfrm_webislemleri web(messages(), this);
                                                web.exec();
                                            });
    YetkilendirmeNasil1 = shell::addWindowCommand(this, Detaylar1, QStringLiteral("Yekilendirme Nasıl Yapılır"), {},
                                                  [this] { messages().information(ContractTools::kRightsHelp); });
}

// A handler set in openAddress takes the place of the system's browser. openFile, pickValue and
// pickApplianceKey replace their standard calls in the same way.
void Tfrm_sozlesme::openWebPage(const QString& address)
{
    if (openAddress)
        openAddress(address);
    else
        shell::openWebAddress(address);
}

// Writes the typed values into the contracts of the open list, not just the one on display. The
// steps run from cheap to final: rights, reading and checking the values, the question, collecting
// the keys, the change, the reload. A stop at one of them returns false with the contracts not yet
// touched by the later steps.
bool Tfrm_sozlesme::DegisiklikleriUygulaClick()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(kNeedsExtra);
        return false;
    }
    if (!rights().has(Right::DEGISTIRME)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    QHash<QString, QString> typed;
    // A box is either a line edit or a combo box, so one of the two casts succeeds and each column
    // is entered once.
    for (auto it = m_bulkBoxes.cbegin(); it != m_bulkBoxes.cend(); ++it) {
        if (auto* text = qobject_cast<QLineEdit*>(it.value())) typed.insert(it.key(), text->text());
        if (auto* box = qobject_cast<QComboBox*>(it.value())) typed.insert(it.key(), box->currentText());
    }
    // Every value is read before the first contract changes.
    const QStringList problems = ContractBulkEdit::check(typed);
    // The problems are shown together, one per line, so the user can correct them in one go. The
    // question follows the check, so nobody confirms values that are then refused.
    if (!problems.isEmpty()) {
        messages().warning(problems.join(QLatin1Char('\n')));
        return false;
    }
    if (!messages().question(ContractBulkEdit::kQuestion)) return false;
    QList<qint64> keys;
    if (dataset().isOpen()) {
        // The remaining rows are fetched before the loop counts them, so the change reaches the
        // whole list and not just the part read so far. With a quick search active, that list is
        // the filtered one.
        dataset().fetchAll();
        const int keyColumn = dataset().fieldIndex(QStringLiteral("KAYITNO"));
        for (int i = 0; i < dataset().rowCount(); ++i) keys << dataset().value(i, keyColumn).toLongLong();
    }
    // The key is remembered before the change, so that the reload can return to the same contract;
    // 0 stands for no contract.
    const qint64 current = hasRecord() ? m_row.key : 0;
    if (!runReportingErrors(messages(), [&] { ContractBulkEdit(m_session.db, m_session.ctx).apply(keys, typed); }))
        return false;
    openList(current);
    messages().information(ContractBulkEdit::kDone);
    return true;
}

// Swaps E and H. Another text, an empty one included, stays as it is, yet the method still returns
// true; false means a locked record or no such box.
bool Tfrm_sozlesme::RadyatorToplaDblClick()
{
    if (isRecordLocked()) return false;
    QWidget* box = m_editors.value(QStringLiteral("RADTOPLAMA"));
    if (!box) return false;
    const QString now = boxText(box);
    if (now == QLatin1String("E"))
        setBoxText(box, QStringLiteral("H"));
    else if (now == QLatin1String("H"))
        setBoxText(box, QStringLiteral("E"));
    return true;
}

bool Tfrm_sozlesme::distinctValueInto(const QString& column)
{
    QWidget* box = m_editors.value(column);
    if (!box || isRecordLocked()) return false;
    std::optional<QString> value;
    if (pickValue)
        value = pickValue(column);
    else
        value = shell::pickDistinctValue(m_session, messages(), this, QStringLiteral("SOZLESME"), column);
    // The lock is tested a second time because the record's state may have changed while the
    // choice was open. Without a choice the box keeps its text.
    if (!value || isRecordLocked()) return false;
    setBoxText(box, *value);
    return true;
}

// Checks the dates while the user is still typing and fills in the number of days. Its warnings do
// not put the old date back or keep the user in the box, and nothing is stored here.
void Tfrm_sozlesme::startDateLeft()
{
    if (isRecordLocked()) return;
    // The status "D" switches off all the checks below, including the warning about an empty start
    // date.
    if (boxText(m_editors.value(QStringLiteral("BASLAMATARIHIDURUMU"))).trimmed() == QLatin1String("D")) return;
    const QString startText = boxText(m_editors.value(QStringLiteral("ISEBASLAMATARIHI"))).trimmed();
    const QString endText = boxText(m_editors.value(QStringLiteral("ISBITISTARIHI"))).trimmed();
    if (startText.isEmpty()) {
        messages().warning(ContractTools::kNoStartDate);
        return;
    }
    // The boxes are read as the save reads them; a text that is no date is the save's to refuse.
    const columns::RecordValues typed = readControls();
    const QDateTime start = typed.values.value(QStringLiteral("ISEBASLAMATARIHI")).toDateTime();
    const QDateTime end = typed.values.value(QStringLiteral("ISBITISTARIHI")).toDateTime();
    // The text is not empty here, so an invalid value means it could not be read as a date; the
    // method ends without a message.
    if (!start.isValid()) return;
    // Without a readable end date there is nothing to count, and the number of days keeps its
    // present value.
    if (!endText.isEmpty() && end.isValid()) {
        // An empty result means that the end lies before the start; the old number of days then
        // stays. The format drops trailing zeros, so 5 days are written "5" and 2.5 days "2.5".
        if (const auto days = ContractTools::workDays(start, end))
            setBoxText(m_editors.value(QStringLiteral("USTAGUNSAYISI")), QString::number(*days, 'g', 10));
        else
            messages().warning(ContractTools::kEndBeforeStart);
    }
    // This check is separate from the day count: it also runs after the warning about the end
    // date, but needs a craftsman's code.
    if (!boxText(m_editors.value(QStringLiteral("USTAKODU"))).trimmed().isEmpty()) {
        bool busy = false;
        // busy is looked at after the query has succeeded, so a failed query does not add a
        // second, wrong warning about the craftsman.
        if (runReportingErrors(messages(), [&] { busy = book().craftsmanBusy(typed); }) && busy)
            messages().warning(ContractBook::kSameDay);
    }
}

// Turns a picked stock key into the card's name and puts that name into the given column,
// CIHAZADI2 or CIHAZADI3.
bool Tfrm_sozlesme::extraApplianceClick(const QString& column)
{
    std::optional<qint64> key;
    if (pickApplianceKey)
        key = pickApplianceKey();
    else
        key = stock::pickDocumentStock(m_session, messages(), this, stock::DocumentStockPick{});
    if (!key) return false;
    ContractPricing pricing(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    std::optional<ApplianceChoice> appliance;
    // A failed query and a key without a card end alike: the contract stays unchanged and the
    // result is false.
    if (!runReportingErrors(messages(), [&] { appliance = pricing.stockCard(*key); }) || !appliance) return false;
    // No pricing line is made for the second and third appliance.
    const QString name = appliance->malzemeadi;
    // The setter refers to local variables, so takePicked() has to run it before this method
    // returns; it must not be kept for later.
    return takePicked([&](columns::RecordValues& r) { r.set(column, name); });
}

bool Tfrm_sozlesme::YeniCariKartClick()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)"));
        return false;
    }
    return openWindow(accounts::QuickAccountEntryRequest{});
}

bool Tfrm_sozlesme::TabloBilgileriniDisariVer1Click()
{
    if (!rights().has(Right::VERIVER)) {
        messages().warning(kNoExportRight);
        return false;
    }
    // The table is read from the grid inside the callback, when the export asks for it, and so
    // follows the view's state at that moment.
    outputs().disariyaVer([this] { return ExportTable::fromView(*grid); }, titleText());
    return true;
}

bool Tfrm_sozlesme::TablodanExceleAktar1Click()
{
    if (!rights().has(Right::VERIVER)) {
        messages().warning(kNoExportRight);
        return false;
    }
    // The money columns keep this format in the window afterwards.
    for (const char* column : {"TOPLAMBEDEL", "PESINAT", "KAPORA", "HAKEDIS", "KOLONHAKEDIS", "BAKIYE"})
        if (dataset().fieldIndex(QString::fromLatin1(column)) >= 0)
            dataset().setDisplayFormat(QString::fromLatin1(column), QStringLiteral("#.00"));
    // The dataset supplies the data and the grid's header goes along with it; without a grid a
    // null header is passed. An empty result counts as no export and returns false.
    return !outputs().excelAktar2(dataset(), titleText(), grid ? grid->horizontalHeader() : nullptr).isEmpty();
}

bool Tfrm_sozlesme::ProjeNotlari1Click()
{
    // The notes hang on the contract's key, so without a positive key no window opens; no message
    // is shown.
    if (!hasRecord() || m_row.key <= 0) return false;
    // The project's notes are kept apart from the contract's own ("Sözleşme").
    return openWindow(shell::NotesWindowRequest{shell::NotesTarget{m_row.key, QStringLiteral("Proje"),
                                                                   m_row.text(QStringLiteral("CARIKOD")),
                                                                   m_row.text(QStringLiteral("CARIUNVAN"))}});
}

bool Tfrm_sozlesme::DosyaYonetimi1Click()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(kNeedsExtra);
        return false;
    }
    const QString customer = m_row.text(QStringLiteral("CARIKOD"));
    // The attachments are filed under the customer as well as the contract, so an empty customer
    // code stops here too.
    if (!hasRecord() || m_row.key <= 0 || customer.isEmpty()) return false;
    const QString date =
        displayformat::formatDate(m_row.values.value(QStringLiteral("SOZLESMETARIHI")).toDateTime().date());
    // The last text describes the contract to the user: for number 125 it is "125-", the formatted
    // date and " Tarihli Sözleşme".
    return openWindow(shell::AttachmentsWindowRequest{shell::AttachmentTarget{
        m_row.key, QStringLiteral("Sözlesme"), customer, m_row.text(QStringLiteral("CARIUNVAN")),
        m_row.text(QStringLiteral("SOZLESMENO")) + QLatin1Char('-') + date + QStringLiteral(" Tarihli Sözleşme")}});
}

// Collects what the material list needs from the loaded contract. KriterHesabi1Click() asks for
// the YETKILI value to be included and MalzemeListesi1Click() does not; otherwise the two requests
// are the same.
std::optional<shell::MaterialListRequest> Tfrm_sozlesme::materialList(bool withSalesman) const
{
    // hasRecord() is not a const method, hence the cast; the contract is not changed here.
    if (!const_cast<Tfrm_sozlesme*>(this)->hasRecord() || m_row.key <= 0) return std::nullopt;
    shell::MaterialListRequest r;
    r.number = m_row.text(QStringLiteral("SOZLESMENO"));
    const QDateTime day = m_row.values.value(QStringLiteral("SOZLESMETARIHI")).toDateTime();
    // A contract without a valid date gives an empty text rather than a formatted invalid date.
    r.date = day.isValid() ? displayformat::formatDate(day.date()) : QString();
    r.account = m_row.text(QStringLiteral("CARIKOD"));
    r.title = m_row.text(QStringLiteral("CARIUNVAN"));
    if (withSalesman) r.specialCode = m_row.text(QStringLiteral("YETKILI"));
    return r;
}

bool Tfrm_sozlesme::KriterHesabi1Click()
{
    // All three rights are needed, and unlike most commands here this one ends without a message
    // when one is missing.
    if (!rights().has(Right::DEGISTIRME) || !rights().has(Right::OZELYETKI1) || !rights().has(Right::OZELYETKI2))
        return false;
    const auto request = materialList(true);
    return request && openWindow(*request);
}

bool Tfrm_sozlesme::MalzemeListesi1Click()
{
    const auto request = materialList(false);
    return request && openWindow(*request);
}

bool Tfrm_sozlesme::CizimEkleClick()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(kNeedsExtra);
        return false;
    }
    // The drawing's file is tied to the key, so the contract must be stored first. The state is
    // tested besides the key because a contract still being entered can already carry one.
    if (m_row.key <= 0 || frame().state() == shell::RecordFrame::State::Inserting) {
        messages().warning(QStringLiteral("Öncelikle Sözleşme Bilgileri Girin ve Kaydedin "));
        return false;
    }
    return openWindow(
        shell::PictureBrowserRequest{kDrawingPrefix, QString::number(m_row.key), cmb_cizimturu->currentText()});
}

// Gives the file of the contract's drawing in the chosen type, or an empty text, which
// CizimGosterClick() takes as nothing to show.
QString Tfrm_sozlesme::drawingFile() const
{
    const QString type = cmb_cizimturu->currentText();
    // Another text in the box names no drawing.
    if (!kDrawingTypes.contains(type)) return {};
    const shell::PictureFiles files(m_session.ctx.programyolu);
    // With no stored contract the name stays empty, so no file is looked up under the key 0.
    const QString file =
        m_row.key > 0 ? files.file(kDrawingPrefix, QString::number(m_row.key), shell::PictureFiles::extension(type))
                      : QString();
    return files.shown(file);
}

bool Tfrm_sozlesme::CizimGosterClick()
{
    const QString file = drawingFile();
    if (file.isEmpty()) return false;
    return openFile ? openFile(file) : shell::openDocument(file);
}

// The filter is kept in m_listFilter, which the list is then opened with. Emptying the box drops
// the filter and brings the unfiltered list back.
void Tfrm_sozlesme::quickSearch(const QString& typed)
{
    if (typed.isEmpty())
        m_listFilter.reset();
    else
        m_listFilter = ContractTools(m_session.db, m_session.ctx).quickSearch(typed);
    openList();
    // With no hits the cursor goes back to the search box, so the user can correct the text and
    // type on.
    if (dataset().rowCount() == 0) edt_hizliarama->setFocus();
}

bool Tfrm_sozlesme::TumSozlesmeleriKilitle1Click()
{
    if (!rights().has(Right::TAMYETKI)) {
        messages().warning(kNoFullRight);
        return false;
    }
    if (!messages().question(ContractTools::kLockQuestion)) return false;
    // The shown contract's key is kept so that the reload, which brings in the new lock state,
    // returns to it.
    const qint64 key = hasRecord() ? m_row.key : 0;
    // A failure leaves before the message and the reload, so the user is not told that the
    // contracts were locked.
    if (!runReportingErrors(messages(), [&] { ContractTools(m_session.db, m_session.ctx).lockAll(); })) return false;
    messages().information(ContractTools::kLocked);
    openList(key);
    return true;
}

bool Tfrm_sozlesme::KopyasiniOlustur1Click()
{
    if (!rights().has(Right::YENIKAYIT)) {
        messages().warning(kNoNewRight);
        return false;
    }
    // A record that is open for editing may hold unsaved values, and the copy is made from the
    // stored ones; it has to be saved and locked first.
    if (!isRecordLocked()) {
        messages().warning(ContractTools::kSaveFirst);
        return false;
    }
    if (!hasRecord()) return false;
    // The source is read before the new record is started, because that step replaces the contract
    // on display.
    const columns::RecordValues source = ContractBook::records().fromDataset(dataset());
    // The new contract's values and key first, then the copied values over them.
    if (!RecordWindow::btn_yeniClick()) return false;
    // By now m_row belongs to the new contract, so copyOf() receives the old values and the new
    // ones side by side. The copy is filled into the open entry; it is not saved here.
    fill(ContractTools::copyOf(source, m_row));
    messages().information(ContractTools::kCopied);
    return true;
}

bool Tfrm_sozlesme::IsProgrami1Click()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(kNeedsExtra);
        return false;
    }
    if (!hasRecord() || m_row.key <= 0) return false;
    shell::WorkOrderRequest jobs;
    jobs.list = shell::WorkOrderList::Document;
    jobs.listAccount = m_row.text(QStringLiteral("CARIKOD"));
    // The request carries the key as a double, which holds whole numbers exactly up to 2^53, about
    // 9 quadrillion.
    jobs.listSourceKey = static_cast<double>(m_row.key);
    // The kind goes with the key, so that the list can tell contract 15 from another sort of
    // document with the key 15.
    jobs.listSourceKind = ContractTools::kJobKind;
    return openWindow(jobs);
}

bool Tfrm_sozlesme::IsProgramiSil1Click()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(kNeedsExtra);
        return false;
    }
    if (m_row.key <= 0) return false;
    // The jobs are found through the contract's key alone; the message follows only when the
    // deletion went through.
    if (!runReportingErrors(messages(), [&] { ContractTools(m_session.db, m_session.ctx).deleteJobs(m_row.key); }))
        return false;
    messages().information(ContractTools::kJobsDeleted);
    return true;
}

// Needs both the parameter set to "E" and a user title in the session; without either one it ends
// before the database is asked.
void Tfrm_sozlesme::showReminders()
{
    if (parameter(ContractTools::kReminderRow) != QLatin1String("E") || m_session.ctx.unvan.isEmpty()) return;
    QStringList due;
    if (!runReportingErrors(messages(),
                            [&] { due = ContractTools(m_session.db, m_session.ctx).reminders(QDate::currentDate()); }))
        return;
    // Each reminder gets its own message, in the order received: three due reminders mean three
    // messages, and an empty list shows none.
    for (const QString& reminder : due) messages().information(reminder);
}

}  // namespace nor::contracts
