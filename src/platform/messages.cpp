#include "messages.h"

#include "dberror.h"
#include "reporterror.h"

namespace nor {

bool runReportingErrors(Messages& messages, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        messages.error(e.message());
        return false;
    } catch (const ReportError& e) {
        messages.error(e.message());
        return false;
    }
}

}  // namespace nor
