#include "geo/windows/geo_reference.h"

#include <QDebug>

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/message_box.h"
#include "platform/forms/form.h"

namespace geo {

GeoReference::GeoReference(SiteTitlePicture& title, platform::PictureSurface& Picture2,
                           platform::Form* owner)
    : title_(title), Picture2_(Picture2), owner_(owner) {}

LatScalesResult GeoReference::ComposeLatScales(Integer NoWorldFile) {
  const LatScalesResult result = geo::ComposeLatScales(NoWorldFile);
  title_.ShowSiteTitle(result.SiteTitle);
  const app::GeoState& geo = app::State().geo;
  Picture2_.Resize(geo.CropDestW, geo.CropDestH);
  if (!result.ok) {
    qWarning().noquote() << "ComposeLatScales:" << result.reason;
    platform::MessageBox(QLatin1String(kComposeLatScalesError), app::AppTitle(), platform::MbOkOnly,
                         owner_);
  }
  return result;
}

}  // namespace geo
