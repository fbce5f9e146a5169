# Values that differ per build. Placeholders have the form of the real values.
set(TOV_GAME_KEY "0000000000000000000000000000000000000000" CACHE STRING "Cross-promotion game key")
set(TOV_PROMO_BASE_URL "https://promo.example.invalid/api/" CACHE STRING "Cross-promotion service base address")
set(TOV_CONSENT_HOST "consent.example.invalid" CACHE STRING "Consent server host (reached over HTTPS)")
set(TOV_ADMOB_INTERSTITIAL_ID "ca-app-pub-0000000000000000/0000000000" CACHE STRING "Interstitial ad unit id")
set(TOV_ADMOB_BANNER_ID "ca-app-pub-0000000000000000/0000000001" CACHE STRING "Banner ad unit id")
set(TOV_ADMOB_REWARDED_ID "ca-app-pub-0000000000000000/0000000002" CACHE STRING "Rewarded video ad unit id")
set(TOV_ADMOB_TEST_DEVICES "00000000000000000000000000000000,00000000000000000000000000000001" CACHE STRING
    "Comma-separated ad test-device ids (32 upper-case hexadecimal digits each)")
# Sample units of the ad network, used in test mode.
set(TOV_ADMOB_SAMPLE_ANDROID_INTERSTITIAL_ID "ca-app-pub-0000000000000000/1000000000" CACHE STRING "Sample interstitial unit (Android)")
set(TOV_ADMOB_SAMPLE_ANDROID_BANNER_ID "ca-app-pub-0000000000000000/1000000001" CACHE STRING "Sample banner unit (Android)")
set(TOV_ADMOB_SAMPLE_ANDROID_REWARDED_ID "ca-app-pub-0000000000000000/1000000002" CACHE STRING "Sample rewarded unit (Android)")
set(TOV_ADMOB_SAMPLE_IOS_INTERSTITIAL_ID "ca-app-pub-0000000000000000/2000000000" CACHE STRING "Sample interstitial unit (iOS)")
set(TOV_ADMOB_SAMPLE_IOS_BANNER_ID "ca-app-pub-0000000000000000/2000000001" CACHE STRING "Sample banner unit (iOS)")
set(TOV_ADMOB_SAMPLE_IOS_REWARDED_ID "ca-app-pub-0000000000000000/2000000002" CACHE STRING "Sample rewarded unit (iOS)")
set(TOV_CHARTBOOST_APP_ID "000000000000000000000000" CACHE STRING "Second network app id")
set(TOV_CHARTBOOST_SIGNATURE "0000000000000000000000000000000000000000" CACHE STRING "Second network app signature")
set(TOV_APPLICATION_ID "air.com.tovaleen.game" CACHE STRING "Application id")

set(TOV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildConfig.h.in ${TOV_GENERATED_DIR}/tov/BuildConfig.h @ONLY)
