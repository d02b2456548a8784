/*
 * Calls LoadData on the cross-promotion module, if there is one, when the component starts.
 */
#include "liveops/QelCrossPromotionDemo.h"

#include "liveops/QelCrossPromotion.h"

void QelCrossPromotionDemo::OnStarted() {
    if (auto* module = QelCrossPromotion::Instance()) module->LoadData();
}
