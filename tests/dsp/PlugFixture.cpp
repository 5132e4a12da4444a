/*
 * Explicitly instantiates each MemberBinder once, both for the members read directly and, through
 * FLARN_STATE_MEMBERS, for every processing member. Constructing each instantiation's static
 * instance stores the member pointer into Member<Tag>::ptr when static objects are initialised.
 * Plug::Get, Snapshot and Handoff then read the private members through that pointer.
 */
#include "PlugFixture.h"

namespace flarn_test {

template struct MemberBinder<MeterLevelTag, &Zarvo_Flarn::mMeterLevel>;
template struct MemberBinder<MeterHandoffTag, &Zarvo_Flarn::mMeterHandoff>;
template struct MemberBinder<InLTag, &Zarvo_Flarn::mInL>;
template struct MemberBinder<OutLTag, &Zarvo_Flarn::mOutL>;
template struct MemberBinder<OutRTag, &Zarvo_Flarn::mOutR>;
template struct MemberBinder<MeterSourceTag, &Zarvo_Flarn::mMeterSource>;
template struct MemberBinder<MeterClampedTag, &Zarvo_Flarn::mMeterClamped>;
template struct MemberBinder<LowLTag, &Zarvo_Flarn::mLowL>;
template struct MemberBinder<VelLTag, &Zarvo_Flarn::mVelL>;
#define FLARN_STATE_BIND(name) template struct MemberBinder<name##StateTag, &Zarvo_Flarn::name>;
FLARN_STATE_MEMBERS(FLARN_STATE_BIND)
#undef FLARN_STATE_BIND

} // namespace flarn_test
