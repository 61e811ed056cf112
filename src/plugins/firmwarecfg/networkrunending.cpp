/*
 * Turns the outcome of a network run into what the page needs to end it: a kind, the operator's
 * line for a failure, and whether the run's reason is logged as well. The rate is used for a busy
 * device alone, where 40 reads as "(40 %)".
 */
#include "networkrunending.h"

#include "pagetext.h"

namespace FirmwareCfg {
namespace Internal {

NetworkRunEnding NetworkRunEnding::of(NetworkRun::Outcome outcome, int nShownRate)
{
    switch (outcome) {
    case NetworkRun::Outcome::Succeeded:
    // Failed sections still end the run as Finished, with no red line and no request to log.
    case NetworkRun::Outcome::SectionsFailed:
        return {Kind::Finished, QString(), false};
    case NetworkRun::Outcome::UploadFailed:
    case NetworkRun::Outcome::UploadSilent:
        return {Kind::Failed, PageText::tr("Upload file failed!"), true};
    case NetworkRun::Outcome::ImageChanged:
        // The line itself names the cause, so the log flag stays false.
        return {Kind::Failed, PageText::tr("Upload file failed! The image changed while it was being sent."),
            false};
    case NetworkRun::Outcome::DeviceBusy:
        return {Kind::Failed,
            PageText::tr("The device is still upgrading (%1 %); nothing was sent.").arg(nShownRate), true};
    case NetworkRun::Outcome::ForeignDevice:
        return {Kind::Failed,
            PageText::tr("Upgrade failed! The device answering is not the one being upgraded."), true};
    case NetworkRun::Outcome::DeviceFailed:
    case NetworkRun::Outcome::Silent:
    case NetworkRun::Outcome::DeadlinePassed:
        return {Kind::Failed, PageText::tr("Upgrade failed!"), true};
    // Whatever the device said before its restart.
    case NetworkRun::Outcome::NotBack:
        return {Kind::Failed, PageText::tr("The device did not come back after its restart!"), true};
    case NetworkRun::Outcome::Stopped:
    case NetworkRun::Outcome::None:
        break;
    }
    // The member defaults: NoVerdict and an empty line.
    return {};
}

} // namespace Internal
} // namespace FirmwareCfg
