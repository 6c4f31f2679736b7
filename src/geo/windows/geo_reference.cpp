/*
 * Composes the latitude scales and site title from the stored state. The title is shown and
 * Picture2 is sized to the crop destination even when composing fails. A failure is logged with
 * its reason and reported in a message box over the owner.
 */
#include "geo/windows/geo_reference.h"

#include "app/windows/show_msg_wind.h"
#include "geo/logic/geo_log.h"
#include "platform/dialogs/message_box.h"
#include "platform/forms/form.h"

namespace geo {

GeoReference::GeoReference(SiteTitlePicture& title, platform::PictureSurface& Picture2,
                           platform::Form* owner, const LatScalesState& state)
    : title_(title), Picture2_(Picture2), owner_(owner), state_(state) {}

LatScalesResult GeoReference::ComposeLatScales(Integer NoWorldFile) {
  const LatScalesResult result = geo::ComposeLatScales(NoWorldFile, state_);
  title_.ShowSiteTitle(result.SiteTitle, result.RecordPosition);
  Picture2_.Resize(state_.geo.CropDestW, state_.geo.CropDestH);
  if (!result.ok) {
    qCWarning(lcGeo).noquote() << "ComposeLatScales:" << result.reason;
    platform::MessageBox(QLatin1String(kComposeLatScalesError), app::AppTitle(), platform::MbOkOnly,
                         owner_);
  }
  return result;
}

}  // namespace geo
