/*
 * Lists, edits and restores the parameter rows of application screens, one screen and company at a
 * time or over all screens. list() refills the grid and ends in showCurrent(), which reads the
 * current row by its key and fills the panel; the list commands, a save, a delete and a restore
 * over an open list lead there. m_oneWindow keeps which kind of list was last asked for, so that a
 * refresh repeats it. The overrides supply the window's own part of RecordWindow's new, change,
 * save, delete and cancel steps, and the database work goes through editor().
 */
#include "tfrm_formparametreleri.h"

#include "adminpickers.h"
#include "adminwindowparts.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "sheetimport.h"
#include "sheetreader.h"
#include "tfrm_farkliolan.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::admin {

using shell::RecordOutcome;

// Being static, it can be called in the constructor's initializer list, before this object's own
// members exist.
shell::ModuleWindowDefinition Tfrm_formparametreleri::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("parametreler");
    definition.windowKey = QStringLiteral("parametreler");
    definition.caption = QStringLiteral("Ekran Parametreleri");
    return definition;
}

Tfrm_formparametreleri::Tfrm_formparametreleri(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent)
{
    setObjectName(QStringLiteral("frm_formparametreleri"));
    Kaydet1->setText(QStringLiteral(" Kaydet     "));
    Yeni1->setText(QStringLiteral("   Yeni   "));
    Sil1->setText(QStringLiteral(" Sil  "));
    ptal1->setText(QStringLiteral("   İptal   "));

    auto* bar = new QHBoxLayout;
    cmb_ekran = new QComboBox(this);
    cmb_ekran->setObjectName(QStringLiteral("cmb_ekran"));
    cmb_ekran->setEditable(true);
    // The empty first entry leaves no screen chosen at the start, and btn_listeleClick() refuses
    // to list in that state. The box is editable, so a screen outside this list can be typed.
    cmb_ekran->addItems({QString(), QStringLiteral("fatura"), QStringLiteral("cari"), QStringLiteral("cari hareket"),
                         QStringLiteral("stok"), QStringLiteral("siparis"), QStringLiteral("irsaliye"),
                         QStringLiteral("kurlar"), QStringLiteral("cek"), QStringLiteral("senet"),
                         QStringLiteral("kasa"), QStringLiteral("banka"), QStringLiteral("bankalar"),
                         QStringLiteral("sozlesme"), QStringLiteral("uyari")});
    // In an editable combo box the double click lands on the inner line edit, not on the box
    // itself, so the filter is installed there. setEditable(true) has to come first, as lineEdit()
    // is null until then.
    cmb_ekran->lineEdit()->installEventFilter(this);
    edt_sirket = new QLineEdit(QStringLiteral("SISTEM"), this);
    edt_sirket->setObjectName(QStringLiteral("edt_sirket"));
    edt_sirket->setMaxLength(10);
    auto* pickCompany = new QPushButton(QStringLiteral("Şirket Seç"), this);
    pickCompany->setAutoDefault(false);
    auto* listButton = new QPushButton(QStringLiteral("Listele"), this);
    listButton->setObjectName(QStringLiteral("btn_listele"));
    listButton->setAutoDefault(false);
    bar->addWidget(new QLabel(QStringLiteral("Ekran"), this));
    bar->addWidget(cmb_ekran, 1);
    bar->addWidget(new QLabel(QStringLiteral("Şirket"), this));
    bar->addWidget(edt_sirket);
    bar->addWidget(pickCompany);
    bar->addWidget(listButton);
    auto* main = qobject_cast<QBoxLayout*>(layout());
    // Inserting at the panel's own index pushes the panel one place on, so the bar lands directly
    // before it.
    main->insertLayout(main->indexOf(panel), bar);
    connect(pickCompany, &QPushButton::clicked, this, [this] { btn_sirketsecClick(); });
    connect(listButton, &QPushButton::clicked, this, [this] { btn_listeleClick(); });

    auto* form = new QFormLayout(panel);
    auto edit = [this, form](const char* name, const QString& caption, int width) {
        return formEdit(panel, form, name, caption, width);
    };
    edt_formadi = edit("edt_formadi", QStringLiteral("Ekran"), 20);
    edt_parametreadi = edit("edt_parametreadi", QStringLiteral("Parametre Adı"), 30);
    edt_deger = edit("edt_deger", QStringLiteral("Parametre Değeri"), 20);
    edt_aciklama = edit("edt_aciklama", QStringLiteral("Açıklama"), 50);
    edt_sirketkodu = edit("edt_sirketkodu", QStringLiteral("Şirket Kodu"), 10);

    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    connect(tools->addAction(QStringLiteral("Tümünü Listele")), &QAction::triggered, this,
            [this] { TumunuListele1Click(); });
    tools->addAction(ExceleAktar1);
    connect(tools->addAction(QStringLiteral("Excelden Geri Yükle")), &QAction::triggered, this,
            [this] { ExceldenGeriYukle1Click(); });
    // The panel follows the grid only while no edit is open; otherwise a change of row would
    // overwrite what is being typed.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] {
        if (isRecordLocked()) showCurrent();
    });

    // The pickers are function members, so a caller can put in an answer of its own without a
    // dialog opening. A cancelled file dialog gives an empty path.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Seç"), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xlsx *.xls)"));
    };
    chooseCompany = [this] { return pickCompanyCode(this->session(), this->messages(), this); };
    // The shell:: qualifier is needed: inside this class the bare name finds the member being
    // assigned, not the free function.
    pickDistinctValue = [this](const QString& table, const QString& column) {
        return shell::pickDistinctValue(this->session(), this->messages(), this, table, column);
    };
    resize(950, 620);
}

Tfrm_formparametreleri::~Tfrm_formparametreleri() = default;

// A new editor for each call, on the session's default transaction, so the window holds no editor
// between actions.
ParameterEditor Tfrm_formparametreleri::editor()
{
    return ParameterEditor(session().db, session().db.defaultTransaction());
}

bool Tfrm_formparametreleri::eventFilter(QObject* watched, QEvent* event)
{
    // cmb_ekran is null until the constructor creates it, hence the first test. Returning true
    // consumes the double click, so the line edit does not also select the word under the mouse.
    if (cmb_ekran && watched == cmb_ekran->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        cmb_ekranDoubleClick();
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

// No list is fetched here: while the dataset is not open, hasRecord() is false and showCurrent()
// empties the panel.
void Tfrm_formparametreleri::loadData()
{
    showCurrent();
}

// The screen and company are read from the bar as it stands at the call, so a refresh after a save
// follows a choice changed since the last listing. The company applies to both kinds of list. A
// key above 0 is looked up again after the reopening, which keeps a saved row current.
void Tfrm_formparametreleri::list(bool oneWindow, qint64 key)
{
    m_oneWindow = oneWindow;
    try {
        dataset().close();
        dataset().setSql(ParameterEditor::listSql(oneWindow));
        dataset().setParams(
            ParameterEditor::listParams(oneWindow ? cmb_ekran->currentText() : QString(), edt_sirket->text()));
        dataset().open();
        // The key column must stay first in the statement and stay in the dataset though hidden:
        // showing, saving and deleting read KAYITNO from the current row.
        grid->setColumnHidden(0, true);  // KAYITNO
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    // Runs after a failed query too, so the panel follows whatever the dataset then holds and does
    // not keep a row of the earlier list.
    showCurrent();
}

bool Tfrm_formparametreleri::btn_listeleClick()
{
    if (cmb_ekran->currentText().trimmed().isEmpty()) {
        messages().warning(ParameterEditor::kNoScreen);
        cmb_ekran->setFocus();
        return false;
    }
    list(true);
    return true;
}

void Tfrm_formparametreleri::TumunuListele1Click()
{
    list(false);
}

void Tfrm_formparametreleri::cmb_ekranDoubleClick()
{
    if (!pickDistinctValue) return;
    const std::optional<QString> window =
        pickDistinctValue(QStringLiteral("FORMPAREMETRELERI"), QStringLiteral("FORMADI"));
    if (!window) return;
    cmb_ekran->setCurrentText(*window);
    btn_listeleClick();
    showMaximized();
}

void Tfrm_formparametreleri::btn_sirketsecClick()
{
    if (const auto code = chooseCompany ? chooseCompany() : std::nullopt) edt_sirket->setText(*code);
}

// An open dataset can be empty, and one with rows can have none current, so each is asked. The &&
// stops at the first failure, so a closed dataset is not asked for its rows.
bool Tfrm_formparametreleri::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty() && dataset().currentRow() >= 0;
}

void Tfrm_formparametreleri::showCurrent()
{
    ParameterRow row;
    if (hasRecord()) row = editor().read(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
    // A password never reaches the screen: its boxes stay empty and masked.
    const bool secret = ParameterEditor::isSecret(row.name);
    // Ordinary rows are set back to Normal here, since the row shown before may have been a
    // password.
    for (QLineEdit* e : {edt_deger, edt_aciklama}) e->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    edt_formadi->setText(row.window);
    edt_parametreadi->setText(row.name);
    edt_deger->setText(secret ? QString() : row.value);
    edt_aciklama->setText(secret ? QString() : row.description);
    edt_sirketkodu->setText(row.company);
}

RecordOutcome Tfrm_formparametreleri::newRecord()
{
    for (QLineEdit* e : panel->findChildren<QLineEdit*>()) {
        e->clear();
        e->setEchoMode(QLineEdit::Normal);
    }
    // A new row starts from the bar: with "fatura" and "SISTEM" chosen there, it opens with those
    // two filled in and the rest empty.
    edt_formadi->setText(cmb_ekran->currentText().trimmed());
    edt_sirketkodu->setText(edt_sirket->text().trimmed());
    return RecordOutcome::ok();
}

RecordOutcome Tfrm_formparametreleri::saveRecord(bool isNew)
{
    // The values go in by position, the company before the description, though the panel has them
    // the other way round. The 0 stands for the key a new row does not have yet; a changed row
    // gets its key from the dataset below. For a password row the value and description boxes
    // start empty, so change() receives empty texts unless something was typed.
    ParameterRow row{0,
                     edt_formadi->text(),
                     edt_parametreadi->text(),
                     edt_deger->text(),
                     edt_sirketkodu->text(),
                     edt_aciklama->text()};
    if (isNew) return editor().add(row, session().ctx.aktifsirketkodu);
    row.kayitNo = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    return editor().change(row);
}

void Tfrm_formparametreleri::afterSave(const RecordOutcome& outcome)
{
    list(m_oneWindow, outcome.key);
}

RecordOutcome Tfrm_formparametreleri::removeRecord()
{
    return editor().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

void Tfrm_formparametreleri::afterRemove(const RecordOutcome&)
{
    list(m_oneWindow);
}

void Tfrm_formparametreleri::afterChangeStarted()
{
    showCurrent();
}

void Tfrm_formparametreleri::afterCancel()
{
    showCurrent();
}

bool Tfrm_formparametreleri::ExceldenGeriYukle1Click()
{
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return false;  // a cancelled file dialog says nothing
    WorkbookImportOutcome outcome;
    try {
        outcome = editor().restore(SheetImport::readFile(path));
    } catch (const SheetReadError& e) {
        messages().error(QString::fromStdString(e.what()));
        return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    if (!outcome.done()) {
        // At most the first 20 problems are shown: of 35 faulty rows, 15 go unmentioned.
        messages().warning(QStringLiteral("Excel dosyasında hatalı satırlar var, hiçbir kayıt yüklenmedi:\n") +
                           outcome.problems.mid(0, 20).join(QLatin1Char('\n')));
        return false;
    }
    messages().information(ParameterEditor::kRestored);
    // A list not opened yet stays closed; an open one is fetched again, as its rows may have been
    // replaced.
    if (dataset().isOpen()) list(m_oneWindow);
    return true;
}

}  // namespace nor::admin
