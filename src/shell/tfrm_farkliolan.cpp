/*
 * Shows the values found in one column as a list, narrows it while the user types and returns the
 * value of the chosen row. Each list, whether normal, special, searched or widened from the
 * context menu, starts as a statement built by m_query from inputs and is carried out by run. The
 * caller fills inputs before showing the dialog, since the first show event builds the list. The
 * list stays open after the dialog ends because resultFor reads the answer from it.
 */
#include "tfrm_farkliolan.h"

#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::shell {

Tfrm_farkliolan::Tfrm_farkliolan(Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_query(session.db, session.db.defaultTransaction(), session.ctx.aktifsirketkodu)
{
    setWindowTitle(QStringLiteral("GİRİLMİŞ DEĞERLER BUL"));
    m_model = std::make_unique<DatasetModel>(m_list.get());

    auto* lbl_ara = new QLabel(QStringLiteral("Ara"), this);
    edt_ara = new QLineEdit(this);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    lbl_ara->setBuddy(edt_ara);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(m_model.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // With this policy the actions added to the grid below form its right-click menu, with no
    // handler for the menu itself.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    TumSirketlerdekiKayitlariGoster1 = new QAction(QStringLiteral("Tüm Şirketlerdeki  Kayıtları Göster"), grid);
    TumGirilmisleriGoster1 = new QAction(QStringLiteral("Tüm Girilmişleri Göster"), grid);
    grid->addAction(TumSirketlerdekiKayitlariGoster1);
    grid->addAction(TumGirilmisleriGoster1);

    btn_evet = new QPushButton(QStringLiteral("Evet"), this);
    btn_evet->setObjectName(QStringLiteral("btn_evet"));
    // As the default button, this one is also pressed by Enter in the search box.
    btn_evet->setDefault(true);
    btn_hayir = new QPushButton(QStringLiteral("Hayır"), this);
    btn_hayir->setObjectName(QStringLiteral("btn_hayir"));

    auto* top = new QHBoxLayout;
    top->addWidget(lbl_ara);
    top->addWidget(edt_ara, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_evet);
    buttons->addStretch(1);
    buttons->addWidget(btn_hayir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(420, 400);

    connect(btn_evet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_hayir, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(edt_ara, &QLineEdit::textChanged, this, &Tfrm_farkliolan::edt_araChange);
    connect(TumSirketlerdekiKayitlariGoster1, &QAction::triggered, this,
            &Tfrm_farkliolan::TumSirketlerdekiKayitlariGoster1Click);
    connect(TumGirilmisleriGoster1, &QAction::triggered, this, &Tfrm_farkliolan::TumGirilmisleriGoster1Click);
    // Grid and list keep each other on the same row. The check in the second connection stops the
    // echo: after a click on row 2 the list reports 2, the grid is already there, and nothing more
    // is selected.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) m_list->setCurrentRow(current.row());
    });
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this](int row) {
        if (row >= 0 && grid->currentIndex().row() != row) grid->selectRow(row);
    });
}

// Defined here because the header only forward-declares Dataset and DatasetModel, and unique_ptr
// needs the complete types to delete them.
Tfrm_farkliolan::~Tfrm_farkliolan() = default;

// Replaces the shown list and returns true only when the new one is open. No statement with an
// error closes the list and reports it; no statement and no error returns false and leaves the
// present list as it was.
bool Tfrm_farkliolan::run(const std::optional<DistinctValueStatement>& statement, const QString& error)
{
    if (!statement) {
        if (!error.isEmpty()) {
            m_list->close();
            m_messages.error(error);
        }
        return false;
    }
    try {
        m_list->setSql(statement->sql);
        // Parameters of the previous statement are dropped first, so none of them is carried into
        // this one.
        m_list->clearParams();
        m_list->setParams(statement->params);
        m_list->open();
        // Fetching inside the try means that a database error while reading rows is handled like
        // one on opening: the list is closed rather than left half filled.
        m_list->fetchAll();
    } catch (const DbError& e) {
        m_list->close();
        m_messages.error(e.message());
        return false;
    }
    if (!statement->caption.isEmpty()) setWindowTitle(statement->caption);
    // A width of 0 keeps the present size; the height is used only along with a positive width.
    if (statement->width > 0) resize(statement->width, statement->height);
    const int count = m_list->fieldIndex(QStringLiteral("ADET"));
    // Sets every column, not just the counting one, so a column hidden for an earlier list comes
    // back. With ADET at index 1 and hideCount set, column 1 is hidden and column 0 shown.
    for (int c = 0; c < m_model->columnCount(); ++c) grid->setColumnHidden(c, statement->hideCount && c == count);
    if (!statement->firstColumnTitle.isEmpty() && m_list->fieldCount() > 0)
        m_model->setCaption(m_list->fieldInfo(0).name, statement->firstColumnTitle);
    // With the first row selected, "Evet" gives a value at once and edt_araChange can compare that
    // row with the typed text.
    if (m_list->rowCount() > 0) grid->selectRow(0);
    return true;
}

void Tfrm_farkliolan::FormShow()
{
    QString error;
    if (!inputs.mod.isEmpty()) {
        // A special list stands on its own: a table name left from an earlier
        // use must not build (or fail) a normal list first.
        run(m_query.specialList(inputs, &error), error);
        return;
    }
    run(m_query.list(inputs, DistinctValueQuery::Kind::Normal, &error), error);
}

// Runs at each change of the text and rebuilds the list. When the first row equals the text
// exactly, the focus moves to the grid: with "ABC" on top, typing "AB" keeps the focus in the box
// and "ABC" moves it. The comparison is case-sensitive.
void Tfrm_farkliolan::edt_araChange(const QString& text)
{
    QString error;
    const auto statement = m_query.search(inputs, text, &error);
    // An empty box, or a special list without a table, keeps the last list.
    if (!statement && error.isEmpty()) return;
    if (!run(statement, error)) return;
    const QString field = inputs.alan.toUpper();
    if (m_list->rowCount() > 0 && m_list->hasField(field) && m_list->asString(field) == text) grid->setFocus();
}

void Tfrm_farkliolan::TumGirilmisleriGoster1Click()
{
    QString error;
    run(m_query.list(inputs, DistinctValueQuery::Kind::AllEntered, &error), error);
}

void Tfrm_farkliolan::TumSirketlerdekiKayitlariGoster1Click()
{
    QString error;
    run(m_query.list(inputs, DistinctValueQuery::Kind::AllCompanies, &error), error);
}

QString Tfrm_farkliolan::kayitsec()
{
    return resultFor(exec());
}

// Tests the code before calling resultFor, so a cancel comes back as none and not as the text
// "-1". An accepted but empty list gives an empty string.
std::optional<QString> Tfrm_farkliolan::pick()
{
    const int code = exec();
    if (code != QDialog::Accepted) return std::nullopt;
    return resultFor(code);
}

// exec returns after done has run, so this reads inputs.alan as clearAfterUse leaves it. Accepting
// with a closed or empty list, no current row or an unknown column gives an empty string, which
// callers can tell from the "-1" of a cancel.
QString Tfrm_farkliolan::resultFor(int code) const
{
    if (code != QDialog::Accepted) return QStringLiteral("-1");
    const QString field = inputs.alan.toUpper();
    if (!m_list->isOpen() || m_list->rowCount() == 0 || m_list->currentRow() < 0 || !m_list->hasField(field))
        return QString();
    return m_list->asString(field);
}

// The inputs have to be set before pick, because showing the dialog builds the list. The value is
// returned as a string of its own, so it outlives the local picker.
std::optional<QString> pickDistinctValue(Session& session, Messages& messages, QWidget* parent,
                                         const DistinctValueRequest& request)
{
    Tfrm_farkliolan picker(session, messages, parent);
    picker.inputs = request;
    return picker.pick();
}

std::optional<QString> pickDistinctValue(Session& session, Messages& messages, QWidget* parent, const QString& table,
                                         const QString& column)
{
    DistinctValueRequest request;
    request.tablo = table;
    request.alan = column;
    return pickDistinctValue(session, messages, parent, request);
}

// Show events can come again, for instance when a minimised window is restored. The flag keeps
// such an event from rebuilding the list and losing the user's search and row.
void Tfrm_farkliolan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void Tfrm_farkliolan::done(int result)
{
    // The result is read from the list after the dialog ends, so only the
    // one-use inputs are forgotten here; the list closes with the dialog.
    QDialog::done(result);
    inputs.clearAfterUse();
}

}  // namespace nor::shell
