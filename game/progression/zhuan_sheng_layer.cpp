#include "game/progression/zhuan_sheng_layer.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"

namespace game {

void ZhuanShengLayer::SetText() {
  engine::Object* count = object().Find("TxtZhuanShengNum");
  engine::Text* text = count ? count->Get<engine::Text>() : nullptr;
  if (text)
    text->SetText("2");
  else
    scene().log().Error("ZhuanShengLayer: no text \"TxtZhuanShengNum\" under " + object().path());
  object().SetActive(false);
}

void ZhuanShengLayer::DescribeFields(engine::FieldList& out) const {
  out.Add("ZhuanShengLayer.reincarnate", reincarnate);
}

}  // namespace game
