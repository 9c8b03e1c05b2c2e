#include "ledgerwindows.h"

#include "moduleopener.h"
#include "tfrm_gmuhasebe1.h"
#include "tfrm_gmuhasebe2.h"
#include "tfrm_hesapplani.h"
#include "tfrm_kurtakibi.h"
#include "tfrm_muavinrapor.h"

#include <memory>

namespace nor::ledger {

namespace {

const QStringList& ledgerWindowClasses()
{
    static const QStringList classes{QStringLiteral("Tfrm_kurtakibi"), QStringLiteral("Tfrm_hesapplani"),
                                     QStringLiteral("Tfrm_gmuhasebe1"), QStringLiteral("Tfrm_muavinrapor"),
                                     QStringLiteral("Tfrm_gmuhasebe2")};
    return classes;
}

/// Opens a window a ledger window asked for, modally over it.
void openChild(const QString& windowClass, shell::Session& session, Messages& messages, QWidget* parent,
               const StatementInputs& inputs, const LedgerWindowShower& show)
{
    std::unique_ptr<QDialog> window(createLedgerWindow(windowClass, session, messages, parent, inputs, show));
    if (!window) return;
    if (show)
        show(*window);
    else
        window->exec();
}

}  // namespace

QDialog* createLedgerWindow(const QString& windowClass, shell::Session& session, Messages& messages, QWidget* parent,
                            const StatementInputs& inputs, LedgerWindowShower show)
{
    if (windowClass == QLatin1String("Tfrm_kurtakibi")) return new Tfrm_kurtakibi(session, messages, parent);
    if (windowClass == QLatin1String("Tfrm_hesapplani")) return new Tfrm_hesapplani(session, messages, parent);
    if (windowClass == QLatin1String("Tfrm_gmuhasebe2")) {
        auto* w = new Tfrm_gmuhasebe2(session, messages, parent);
        w->inputs = inputs;
        return w;
    }
    if (windowClass == QLatin1String("Tfrm_gmuhasebe1")) {
        auto* w = new Tfrm_gmuhasebe1(session, messages, parent);
        w->openWindow = [&session, &messages, w, show](const QString& cls, const QVariantHash& values) {
            StatementInputs in;
            in.hesapkodu = values.value(QStringLiteral("hesapkodu")).toString();
            openChild(cls, session, messages, w, in, show);
        };
        return w;
    }
    if (windowClass == QLatin1String("Tfrm_muavinrapor")) {
        auto* w = new Tfrm_muavinrapor(session, messages, parent);
        w->openStatement = [&session, &messages, w, show](const QString& hesapkodu) {
            StatementInputs in;
            in.hesapkodu = hesapkodu;
            openChild(QStringLiteral("Tfrm_gmuhasebe2"), session, messages, w, in, show);
        };
        return w;
    }
    return nullptr;
}

void registerLedgerWindows(shell::ModuleOpener& opener)
{
    for (const QString& cls : ledgerWindowClasses()) {
        opener.registerWindow(cls, [cls](const shell::ModuleRequest& r) -> QDialog* {
            return createLedgerWindow(cls, r.session, r.messages, r.parent);
        });
    }
}

}  // namespace nor::ledger
